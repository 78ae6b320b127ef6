"""Builds the compiled engine with CMake, then packages it with the Python
files of python/thornring. No network: CMake, the compiler and the libraries
are those installed (scripts/deps).

THORNRING_CMAKE_BUILD names a CMake build folder to build the module in (an
existing one is reused as it is configured); otherwise one is made under
setuptools' own build folder.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).parent.resolve()
# The version is the project's, written once in CMakeLists.txt.
VERSION = re.search(r"project\(thornring VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(os.environ.get("THORNRING_CMAKE_BUILD") or pathlib.Path(self.build_temp) / "cmake").resolve()
        if not (build / "CMakeCache.txt").exists():
            configure = ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                         f"-DPython3_EXECUTABLE={sys.executable}", "-DTHORNRING_BUILD_UI=OFF",
                         "-DTHORNRING_BUILD_BENCH=OFF", "-DBUILD_TESTING=OFF"]
            if shutil.which("ccache"):
                configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
            subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "_thornring", "-j", str(os.cpu_count() or 1)],
                       check=True)
        package = build / "python" / "thornring"
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(next(package.glob("_thornring*.so")), target)
        shutil.copy2(package / "_version.py", target.parent / "_version.py")  # written by CMake
        if shutil.which("strip"):  # the debug information is most of its size
            subprocess.run(["strip", "--strip-debug", str(target)], check=True)


setup(
    version=VERSION,
    packages=["thornring"],
    package_dir={"thornring": "python/thornring"},
    package_data={"thornring": ["py.typed", "*.pyi"]},
    exclude_package_data={"thornring": ["_version.py.in"]},
    ext_modules=[Extension("thornring._thornring", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)

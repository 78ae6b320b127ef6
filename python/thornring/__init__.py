"""thornring: is there a monocyclic carbon skeleton with thorns having the
required properties? Exact answers with their evidence, exact counts, lists,
spectra, extremes and regions, from thornring's own engine.

A question is a :class:`Question`, made by one of the window's three forms
(:func:`edge_index`, :func:`edge_types`, :func:`vertex_degree`), by
:func:`in_range` for any index of the table, or by :func:`all_of` joining
conditions; values are numbers (``23``, ``9.57``, ``Fraction(571, 6)``) or text
in the window's notation (``"2+72/144"``)::

    import thornring
    q = thornring.edge_index("randic", vertices=20, value=9.57, thorns="all")
    a = thornring.answer(q)            # in a notebook: the verdict with its drawing
    a.exists, a.example.smiles
    thornring.count(q)                 # an int, exact
    thornring.table(q, limit=12)       # a pandas DataFrame; in a notebook a grid of drawings
    thornring.extremes("sombor", vertices=range(3, 31), thorns="all").plot()
"""

from __future__ import annotations

import itertools
from dataclasses import dataclass
import operator
import warnings
from typing import Any, Iterator, Optional, Sequence

from . import _thornring as _engine
from ._thornring import Answer, BeyondReach, Molecule, Nearest, Question
from ._version import __version__

BeyondReach.__doc__ = "The question is beyond exact counting or listing; the message says why."


def _answer_html(self: Answer) -> str:
    """In a notebook: the verdict, the example's drawing, the reasons, suggestions and count."""
    from ._pictures import answer_html
    return answer_html(self)


Answer._repr_html_ = _answer_html  # type: ignore[assignment]

__all__ = [
    "Answer", "BeyondReach", "Molecule", "Nearest", "Polytope", "Question", "all_of", "answer", "count",
    "describe", "edge_index", "edge_types", "engine_version", "extremes", "in_range", "indices",
    "molecules", "polytope", "region", "sample", "spectrum", "table", "__version__", "vertex_degree",
]

#: The most molecules ``limit`` and ``n`` take in one call to sample(), and the largest seed.
MOST_MOLECULES = 1_000_000
MOST_SEED = 999_999_999_999_999_999


def engine_version() -> str:
    """The version of the engine the module was built from (the package's is ``__version__``)."""
    return _engine.engine_version()


def _whole(name: str, value: Any, low: int, high: Optional[int] = None) -> int:
    """A whole-number argument (an int, not a bool or a float) from low to high."""
    takes = f"a whole number from {low}" + (f" to {high}" if high is not None else " up")
    if isinstance(value, bool):
        raise TypeError(f"{name}: expected {takes}, not {value!r}")
    try:
        value = operator.index(value)
    except TypeError:
        raise TypeError(f"{name}: expected {takes}, not {type(value).__name__}") from None
    if value < low or (high is not None and value > high):
        raise ValueError(f"{name}: {value} is out of range: expected {takes}")
    return value


# ---------------------------------------------------------------- questions

def edge_index(index: str, *, vertices: int, value: Any, thorns: Any = None) -> Question:
    """The window's edge-index question: ``index`` "zagreb", "modified-zagreb" or "randic"
    (the Randic index as the window compares it, each bond's value in hundredths)."""
    return _engine.edge_index(index, vertices=vertices, value=value, thorns=thorns)


def edge_types(*, m11: Any = None, m12: Any = None, m13: Any = None, m14: Any = None, m22: Any = None,
               m23: Any = None, m24: Any = None, m33: Any = None, m34: Any = None, m44: Any = None,
               thorns: Any = None) -> Question:
    """The ten edge-type counts mij: ``edge_types(m22=3, m13=1)``; those left out are 0."""
    counts = {"m11": m11, "m12": m12, "m13": m13, "m14": m14, "m22": m22, "m23": m23, "m24": m24, "m33": m33,
              "m34": m34, "m44": m44}
    return _engine.edge_types({k: v for k, v in counts.items() if v is not None}, thorns)


def vertex_degree(*, n1: Any = None, n2: Any = None, n3: Any = None, n4: Any = None, vertices: Any = None,
                  zagreb_m1: Any = None, modified_zagreb_m1: Any = None, thorns: Any = None) -> Question:
    """Vertex degrees: n1 ... n4 (all four or none), the number of vertices, M1, modified M1."""
    return _engine.vertex_degree(n1=n1, n2=n2, n3=n3, n4=n4, vertices=vertices, zagreb_m1=zagreb_m1,
                                 modified_zagreb_m1=modified_zagreb_m1, thorns=thorns)


def in_range(index: Optional[str] = None, *, vertices: Any = None, min: Any = None, max: Any = None,
             thorns: Any = None, alpha: Any = None, weights: Any = None) -> Question:
    """A value of any index of the table (degree- or distance-based: "sombor", "wiener", ...) in
    [min, max], either end open; ``weights`` ten numbers w11 ... w44 of an index of your own,
    ``alpha`` the exponent of "general-randic". ``vertices`` a number, a range or "A..B"
    (every size 3 ... 101 when left out)."""
    return _engine.in_range(index, vertices, min, max, thorns, alpha, weights)


def all_of(*questions: Question, vertices: Any = None, thorns: Any = None, indices: Sequence[dict] = (),
           n1: Any = None, n2: Any = None, n3: Any = None, n4: Any = None, m11: Any = None, m12: Any = None,
           m13: Any = None, m14: Any = None, m22: Any = None, m23: Any = None, m24: Any = None, m33: Any = None,
           m34: Any = None, m44: Any = None, zagreb_m1: Any = None, modified_zagreb_m1: Any = None) -> Question:
    """Every condition at once: the questions given (within every size range they ask), the quantities n1 ... m44, zagreb_m1, modified_zagreb_m1
    (each a value, "A..B" with either end open, or a range), and ``indices``, dicts such as
    ``{"index": "abc", "max": 9.5}`` (``value`` or ``min``/``max``; ``alpha``, ``weights``).
    ``thorns`` the kinds allowed; left out, those every question given allows (none without one)."""
    for q in questions:
        if not isinstance(q, Question):
            raise TypeError(f"all_of: expected thornring.Question parts, not {type(q).__name__}")
    if isinstance(indices, dict) or not isinstance(indices, (list, tuple)):
        raise TypeError(f"indices: expected a list of dicts, not {type(indices).__name__}")
    quantities = {"n1": n1, "n2": n2, "n3": n3, "n4": n4, "m11": m11, "m12": m12, "m13": m13, "m14": m14,
                  "m22": m22, "m23": m23, "m24": m24, "m33": m33, "m34": m34, "m44": m44, "zagreb_m1": zagreb_m1,
                  "modified_zagreb_m1": modified_zagreb_m1}
    return _engine.all_of(list(questions), vertices, thorns, list(indices),
                          {k: v for k, v in quantities.items() if v is not None})


def _as_question(q: Any) -> Question:
    if isinstance(q, Question):
        return q
    if isinstance(q, str):
        return Question.parse(q)
    raise TypeError(f"expected a thornring.Question or its command-line words as text, not {type(q).__name__}")


# ---------------------------------------------------------------- answers

def answer(q: Question | str, *, count: bool = False, explain: bool = True) -> Answer:
    """Is there such a molecule? With a checked example for a yes; reasons, nearest values and
    nearby questions that answer yes for a no (``explain=False`` skips them); the exact count
    with ``count=True``."""
    return _engine.answer(_as_question(q), count=count, explain=explain)


def count(q: Question | str) -> int:
    """The exact number of molecules answering the question (rings up to rotation and
    reflection); BeyondReach when that is beyond exact counting."""
    return _engine.count(_as_question(q))


def molecules(q: Question | str, limit: Optional[int] = None, *, format: str = "smiles",
              as_mol: bool = False) -> Iterator[Any]:
    """The molecules answering the question, each once, in canonical order, as they are found.
    A generator: a huge list streams. ``limit=None`` gives every one. ``format`` "smiles"
    (RDKit's canonical SMILES), "molecule" (thornring.Molecule) or "graph6" (nauty's, fastest);
    ``as_mol=True`` gives RDKit Mols with the drawing's coordinates."""
    if limit is not None:
        limit = _whole("limit", limit, 0)
    if format not in ("smiles", "graph6", "molecule"):
        raise ValueError(f"format: unknown format {format!r} (use smiles, molecule or graph6)")
    if as_mol and format == "graph6":
        raise ValueError("as_mol=True goes with SMILES, not graph6")
    stream = _engine.MoleculeStream(_as_question(q), form="molecule" if as_mol else format)
    found = stream if limit is None else itertools.islice(stream, limit)
    if as_mol:
        return (m.to_rdkit() for m in found)
    return (item for item in found)


def sample(q: Question | str, n: int, seed: int = 1, *, format: str = "smiles", as_mol: bool = False) -> list:
    """n molecules drawn independently and uniformly (the same ones for the same seed)."""
    n = _whole("n", n, 0, MOST_MOLECULES)
    seed = _whole("seed", seed, 0, MOST_SEED)
    if format not in ("smiles", "graph6", "molecule"):
        raise ValueError(f"format: unknown format {format!r} (use smiles, molecule or graph6)")
    drawn = list(_engine.MoleculeStream(_as_question(q), n, seed, "molecule" if as_mol else format))
    return [m.to_rdkit() for m in drawn] if as_mol else drawn


def describe(molecule: str) -> dict:
    """Every value of a molecule you have, given as a SMILES or a molfile (the keys of
    ``thornring-ask describe --format json``); ValueError for one outside the class.
    ``thornring.Molecule(text)`` gives the molecule itself."""
    return _engine.describe(molecule)


# ---------------------------------------------------------------- tables

def _tables():
    try:
        from . import _frames as frames
    except ImportError as e:
        raise ImportError("thornring's tables need pandas (Debian: python3-pandas; or pip install pandas)") from e
    return frames


def table(q: Question | str, limit: Optional[int] = 100):
    """The molecules and every value of the values table (the columns of ``describe``) as a
    pandas DataFrame, at most ``limit`` rows (None: all); in a notebook it shows the first
    drawings with their values."""
    frames = _tables()
    question = _as_question(q)
    if limit is not None:
        limit = _whole("limit", limit, 0)
    rows = list(itertools.islice(_engine.MoleculeStream(question, form="values"), limit))
    columns = ["smiles"] + list(Molecule("C1CC1").values)
    return frames.MoleculeTable.of(rows, columns, question)


def _warn(remarks: list[str]) -> None:
    for remark in remarks:
        warnings.warn(remark, stacklevel=3)


def spectrum(index: Optional[str] = None, *, vertices: Any, thorns: Any = None, counts: bool = False,
             alpha: Any = None, weights: Any = None):
    """Every value the index takes at each size asked (a number, a range or "A..B"), as a pandas
    DataFrame: ``vertices``, ``value`` (floating point), ``text`` (as the command line writes it)
    and with ``counts=True`` ``count``, the molecules taking it. ``.plot()`` draws it."""
    frames = _tables()
    columns, remarks, name = _engine.spectrum_columns(index, alpha, weights, vertices, thorns, counts)
    _warn(remarks)
    return frames.Spectrum.of(columns, name, remarks)


def extremes(index: Optional[str] = None, *, vertices: Any, thorns: Any = None, alpha: Any = None,
             weights: Any = None):
    """Per size, the least and greatest value (``min``, ``max``; ``min_text``, ``max_text`` as the
    command line writes them), how many molecules attain each and one SMILES of each, as a pandas
    DataFrame. ``.plot()`` draws both against the number of vertices."""
    frames = _tables()
    columns, remarks, name = _engine.extremes_columns(index, alpha, weights, vertices, thorns)
    _warn(remarks)
    return frames.Extremes.of(columns, name, remarks)


def _index_spec(name: str, index: Any) -> dict:
    if isinstance(index, str):
        return {"index": index}
    if isinstance(index, dict):
        return dict(index)
    if isinstance(index, (list, tuple)):
        return {"weights": list(index)}
    raise TypeError(f"{name}: expected an index word, a dict such as {{\"index\": \"general-randic\", \"alpha\": 0.5}}"
                    f" or ten weights, not {type(index).__name__}")


def region(a: Any, b: Any, *, vertices: int, thorns: Any = None, examples: bool = False):
    """The pairs of values two indices take together at one size, each with its number of
    molecules (``value_a``, ``value_b``, ``count``; ``smiles`` of one with ``examples=True``), as a
    pandas DataFrame; ``.hull`` the corners of their exact convex hull, counterclockwise, each with
    a molecule. ``.plot()`` draws the pairs coloured by their counts with the hull outlined."""
    frames = _tables()
    points, hull, name_a, name_b = _engine.region_columns(_index_spec("a", a), _index_spec("b", b), vertices,
                                                          thorns, examples)
    return frames.Region.of(points, hull, name_a, name_b)


def indices():
    """Every index a question can name, as a pandas DataFrame: ``word`` (as ``index=`` takes it),
    ``name``, ``formula`` (a bond's weight from its end degrees di, dj, or the distance-based sum),
    ``kind`` ("degree" or "distance") and ``takes_alpha`` (the general Randic index needs ``alpha=``).
    Ten weights of your own (``weights=``) make any other degree-based index."""
    pandas = _tables().pandas
    return pandas.DataFrame(_engine.index_rows(), columns=["word", "name", "formula", "kind", "takes_alpha"])


_EDGE_TYPES = ["m11", "m12", "m13", "m14", "m22", "m23", "m24", "m33", "m34", "m44"]


@dataclass(frozen=True)
class Polytope:
    """The convex hull of the edge-type vectors at one size (``thornring-ask polytope``).

    ``equalities`` and ``facets``: a row per relation, the coefficients m11 … m44 and ``bound``
    (Σ coefficient · count = bound, or <= bound); a facet's ``corners`` are row labels of
    ``corners``. ``corners``: a row per corner, its counts m11 … m44, ``count`` (how many
    molecules have them, a Python int) and ``smiles`` (one of them)."""

    vertices: int
    dimension: int
    equalities: Any
    facets: Any
    corners: Any


def polytope(vertices: int, thorns: Any = None) -> Polytope:
    """The polytope of edge-type vectors at 3 … 101 vertices, exactly: the equalities every
    molecule meets, the facets with the corners on each, and the corners (pandas DataFrames)."""
    pandas = _tables().pandas
    dimension, equalities, facets, corners = _engine.polytope_rows(vertices, thorns)
    relation = _EDGE_TYPES + ["bound"]
    corner_frame = pandas.DataFrame([list(m) + [n, s] for m, n, s in corners], columns=_EDGE_TYPES + ["count", "smiles"])
    corner_frame["count"] = corner_frame["count"].astype(object)  # Python ints, whatever their size
    return Polytope(
        vertices=vertices,
        dimension=dimension,
        equalities=pandas.DataFrame([c + [b] for c, b in equalities], columns=relation),
        facets=pandas.DataFrame([c + [b, list(on)] for c, b, on in facets], columns=relation + ["corners"]),
        corners=corner_frame,
    )

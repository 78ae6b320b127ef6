"""Spectra, extremes, regions and lists as pandas DataFrames, against the
command line's CSV of the same rows."""

import csv
import io

import pytest

import thornring
from conftest import ask
from test_module import QUESTIONS

pandas = pytest.importorskip("pandas")


def csv_rows(*words):
    lines = [line for line in ask(*words).stdout.splitlines() if not line.startswith("#")]
    return list(csv.DictReader(io.StringIO("\n".join(lines))))


SPECTRA = [
    (dict(index="zagreb", vertices=5, thorns="methyl"), "--index zagreb --vertices 5 --thorns methyl"),
    (dict(index="modified-zagreb-m1", vertices=6, thorns="methyl", counts=True),
     "--index modified-zagreb-m1 --vertices 6 --thorns methyl --counts"),
    (dict(index="randic", vertices=9, thorns="all", counts=True), "--index randic --vertices 9 --thorns all --counts"),
    (dict(index="sombor", vertices=7, thorns="methyl,ethyl", counts=True),
     "--index sombor --vertices 7 --thorns methyl,ethyl --counts"),
    (dict(index="general-randic", alpha="-1/2", vertices=8, thorns="all"),
     "--index general-randic --alpha -1/2 --vertices 8 --thorns all"),
    (dict(weights=[0, 1, 2, 3, 4, 5, 6, 7, 8, 9], vertices=6, thorns="all", counts=True),
     "--weights 0,1,2,3,4,5,6,7,8,9 --vertices 6 --thorns all --counts"),
    (dict(index="wiener", vertices=8, thorns="methyl", counts=True), "--index wiener --vertices 8 --thorns methyl --counts"),
    (dict(index="balaban-j", vertices=7, thorns="methyl"), "--index balaban-j --vertices 7 --thorns methyl"),
]


@pytest.mark.parametrize("arguments,words", SPECTRA, ids=[w for _, w in SPECTRA])
def test_spectra_are_the_command_lines_rows(arguments, words):
    frame = thornring.spectrum(**arguments)
    rows = csv_rows("spectrum", *words.split(), "--format", "csv")
    assert list(frame["text"]) == [r["value"] for r in rows]
    assert list(frame["vertices"]) == [int(r["vertices"]) for r in rows]
    if "count" in frame:
        assert list(frame["count"]) == [int(r["count"]) for r in rows]
    assert list(frame["value"]) == sorted(frame["value"])
    assert isinstance(frame, pandas.DataFrame)


def test_a_spectrum_of_several_sizes_is_the_sizes_spectra():
    several = thornring.spectrum("abc", vertices=range(5, 9), thorns="methyl", counts=True)
    alone = pandas.concat([thornring.spectrum("abc", vertices=v, thorns="methyl", counts=True) for v in range(5, 9)])
    assert several.reset_index(drop=True).equals(alone.reset_index(drop=True))


def test_every_molecule_of_a_size_is_counted_once_in_its_spectrum():
    for index in ("zagreb", "sombor", "wiener"):
        frame = thornring.spectrum(index, vertices=9, thorns="methyl,ethyl", counts=True)
        assert frame["count"].sum() == thornring.count(thornring.vertex_degree(vertices=9, thorns="methyl,ethyl"))


EXTREMES = [
    (dict(index="sombor", vertices="5..7", thorns="all"), "--index sombor --vertices 5..7 --thorns all"),
    (dict(index="randic-exact", vertices=range(3, 12), thorns="methyl"), "--index randic-exact --vertices 3..11 --thorns methyl"),
    (dict(index="wiener", vertices="3..9", thorns="methyl,ethyl"), "--index wiener --vertices 3..9 --thorns methyl,ethyl"),
]


@pytest.mark.parametrize("arguments,words", EXTREMES, ids=[w for _, w in EXTREMES])
def test_extremes_are_the_command_lines_rows(arguments, words):
    frame = thornring.extremes(**arguments)
    rows = csv_rows("extremes", *words.split(), "--format", "csv")
    assert list(frame["vertices"]) == [int(r["vertices"]) for r in rows]
    for end in ("min", "max"):
        assert [None if t is None else t for t in frame[end + "_text"]] == [r[end] or None for r in rows]
        assert [None if pandas.isna(n) else int(n) for n in frame[end + "_count"]] == \
               [int(r[end + "_count"]) if r[end + "_count"] else None for r in rows]
        assert [s for s in frame[end + "_smiles"]] == [r[end + "_smiles"] or None for r in rows]
    assert (frame["min"] <= frame["max"]).all()


def test_extremes_beyond_the_measured_sizes_are_said_and_left_out():
    with pytest.warns(UserWarning, match="from 21 vertices on"):
        frame = thornring.extremes("mostar", vertices="19..22", thorns="all")
    assert list(frame["vertices"]) == [19, 20]
    assert frame.remarks and frame["min"][0] == 0


def test_the_least_and_greatest_are_those_of_the_molecules_listed():
    frame = thornring.extremes("sombor", vertices=8, thorns="methyl")
    values = [thornring.Molecule(s)["sombor"] for s in thornring.molecules(thornring.vertex_degree(vertices=8, thorns="methyl"))]
    assert (frame["min_text"][0], frame["max_text"][0]) == (f"{min(values):.6f}", f"{max(values):.6f}")


REGIONS = [
    (("sombor", "abc"), dict(vertices=7, thorns="methyl"), "--index sombor --index abc --vertices 7 --thorns methyl"),
    (("zagreb", {"index": "general-randic", "alpha": 2}), dict(vertices=8, thorns="all"),
     "--index zagreb --index general-randic --alpha 2 --vertices 8 --thorns all"),
    (("wiener", "sombor"), dict(vertices=8, thorns="methyl"), "--index wiener --index sombor --vertices 8 --thorns methyl"),
]


@pytest.mark.parametrize("indices,arguments,words", REGIONS, ids=[w for _, _, w in REGIONS])
def test_regions_are_the_command_lines_rows(indices, arguments, words):
    frame = thornring.region(*indices, examples=True, **arguments)
    rows = csv_rows("region", *words.split(), "--format", "csv")
    hull = csv_rows("region", *words.split(), "--hull", "--format", "csv")
    assert list(zip(frame["text_a"], frame["text_b"], frame["count"], frame["smiles"])) == \
           [(r["value_a"], r["value_b"], int(r["count"]), r["smiles"]) for r in rows]
    assert list(zip(frame.hull["text_a"], frame.hull["text_b"], frame.hull["count"], frame.hull["smiles"])) == \
           [(r["value_a"], r["value_b"], int(r["count"]), r["smiles"]) for r in hull]
    assert frame["count"].sum() == thornring.count(thornring.vertex_degree(vertices=arguments["vertices"],
                                                                           thorns=arguments["thorns"]))


@pytest.mark.parametrize("q,words", [QUESTIONS[5], QUESTIONS[9]], ids=[QUESTIONS[5][1], QUESTIONS[9][1]])
def test_a_list_has_the_csv_columns_and_values(q, words):
    frame = thornring.table(q, limit=None)
    lines = ask("list", *words.split(), "--all", "--format", "csv").stdout.splitlines()
    header = lines[0].split(",")
    kept = [i for i, name in enumerate(header) if not name.endswith("_decimal")]  # the CSV's sorting aids
    assert list(frame.columns) == [header[i] for i in kept]
    assert len(frame) == len(lines) - 1
    assert [",".join(f"{v:.6f}" if isinstance(v, float) else str(v) for v in row) for row in
            frame.itertuples(index=False)] == [",".join(line.split(",")[i] for i in kept) for line in lines[1:]]
    assert frame.question == q


def test_a_table_stays_its_kind_when_cut():
    frame = thornring.spectrum("sombor", vertices=range(5, 8), thorns="methyl", counts=True)
    cut = frame[frame["vertices"] == 6]
    assert type(cut) is type(frame) and cut.index_name == frame.index_name == "Sombor index"


def test_indices_are_the_command_lines_table():
    frame = thornring.indices()
    lines = [line for line in ask("indices").stdout.splitlines() if line and not line.startswith(("--weights", "Distance"))]
    assert len(frame) == len(lines)
    for (_, row), line in zip(frame.iterrows(), lines):
        assert line.startswith(row["word"] + (" --alpha A" if row["takes_alpha"] else ""))
        assert row["name"] in line and line.endswith(row["formula"])
    assert set(frame["kind"]) == {"degree", "distance"}
    # Every word is taken by in_range as it is listed.
    for _, row in frame.iterrows():
        q = thornring.in_range(row["word"], vertices=6, min=0, thorns="methyl",
                               **({"alpha": "1/2"} if row["takes_alpha"] else {}))
        assert q.value_keys

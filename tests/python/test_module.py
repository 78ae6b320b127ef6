"""The Python module against the command line: the same answers, counts,
lists and messages, and the interop chemists use (RDKit, pandas, nauty)."""

import concurrent.futures
import inspect
import itertools
import os
import shutil
import signal
import subprocess
import threading
import time
from fractions import Fraction

import pytest

import thornring

ASK = os.environ.get("THORNRING_ASK", "thornring-ask")


def ask(*words, check=True):
    run = subprocess.run([ASK, *words], capture_output=True, text=True)
    if check:
        assert run.returncode == 0, run.stderr
    return run


def ask_lines(*words):
    return ask(*words).stdout.splitlines()


QUESTIONS = [
    thornring.edge_index("zagreb", vertices=5, value=23, thorns="methyl"),
    thornring.edge_index("modified-zagreb", vertices=4, value="1+0/144", thorns=[1]),
    thornring.edge_index("randic", vertices=20, value="9.57", thorns="all"),
    thornring.edge_index("randic", vertices=10, value=2.37, thorns=["methyl", "ethyl"]),
    thornring.edge_types(m22=3, m23=2, m13=2, thorns="methyl"),
    thornring.edge_types(m13=2, m23=4, m22=2, thorns="methyl"),
    thornring.vertex_degree(n1=1, n2=3, n3=1, n4=0, thorns="ethyl"),
    thornring.vertex_degree(vertices=6, zagreb_m1=24, thorns="all"),
    thornring.in_range("sombor", vertices=8, min=24, max=29, thorns="methyl,isopropyl"),
    thornring.in_range("sombor", vertices=8, min=20, max=22, thorns="methyl"),
    thornring.in_range(weights="0,1,1,1,1,1,1,1,1,1", vertices=7, min=Fraction(13, 2), max=7, thorns="all"),
    thornring.all_of(vertices=12, n4="1..", indices=[{"index": "abc", "max": "9.5"}, {"index": "randic", "value": "5.49"}],
                     thorns="all"),
    thornring.in_range("wiener", vertices=12, min=150, max=152, thorns="methyl"),
    thornring.in_range("balaban-j", vertices=10, min="2.5", thorns="all"),
    thornring.all_of(vertices="12..14", n4=1, indices=[{"index": "mostar", "min": 60}], thorns="methyl,tert-butyl"),
]


@pytest.mark.parametrize("q", QUESTIONS, ids=str)
def test_answers_are_the_command_lines(q):
    a = thornring.answer(q)
    assert a.text == ask(*q.words).stdout.strip()
    example = ask("example", *q.words).stdout.strip()
    assert (a.example or "none") == example
    why = ask_lines("why", *q.words)
    assert why[0] == a.text
    assert [line.removeprefix("reason: ") for line in why if line.startswith("reason: ")] == a.reasons
    assert [line.removeprefix("try: ") for line in why if line.startswith("try: ")] == [str(s) for _, s in a.suggestions]
    for _, suggestion in a.suggestions:
        assert thornring.answer(suggestion).exists


@pytest.mark.parametrize("q", QUESTIONS, ids=str)
def test_counts_lists_and_samples_are_the_command_lines(q):
    assert thornring.count(q) == int(ask("count", *q.words).stdout)
    listed = [line for line in ask_lines("list", *q.words, "--limit", "25") if not line.startswith("#")]
    assert list(thornring.molecules(q, limit=25)) == listed
    if listed:
        assert thornring.sample(q, 4, seed=7) == ask_lines("list", *q.words, "--sample", "4", "--seed", "7")


def test_molecules_stream():
    q = thornring.vertex_degree(vertices=60, thorns="all")  # about 10^29 molecules
    stream = thornring.molecules(q)
    assert inspect.isgenerator(stream)
    first = list(itertools.islice(stream, 5))
    assert first == ask_lines("list", *q.words, "--limit", "5")


def test_describe_is_the_command_lines_json():
    import json
    for smiles in ["CC1CCCCCCCC1", "CC(C)(C)C1CC(CC(C)C)C1CC", "C1CC1 cyclopropane"]:
        assert thornring.describe(smiles) == json.loads(ask("describe", smiles, "--format", "json").stdout)


def test_spectrum_and_extremes_are_the_command_lines():
    assert thornring.spectrum("zagreb", vertices=5, thorns="methyl") == ["20", "23", "27", "28"]
    counted = thornring.spectrum("zagreb-m1", vertices=6, thorns="methyl", counts=True)
    assert [f"{v}\t{c}" for v, c in counted] == ask_lines("spectrum", "--index", "zagreb-m1", "--vertices", "6",
                                                          "--thorns", "methyl", "--counts")
    rows = thornring.extremes("sombor", vertices="5..7", thorns="all")
    csv_rows = ask_lines("extremes", "--index", "sombor", "--vertices", "5..7", "--thorns", "all", "--format", "csv")
    assert [r["vertices"] for r in rows] == [5, 6, 7]
    assert [",".join(str(v) for v in r.values()) for r in rows] == csv_rows[1:]


def test_distance_spectra_and_extremes_are_the_command_lines():
    counted = thornring.spectrum("wiener", vertices=8, thorns="methyl", counts=True)
    assert [f"{v}\t{c}" for v, c in counted] == ask_lines("spectrum", "--index", "wiener", "--vertices", "8",
                                                          "--thorns", "methyl", "--counts")
    # Sizes beyond those measured in full are refused with a warning, the rest returned.
    with pytest.warns(UserWarning, match="from 21 vertices on"):
        rows = thornring.extremes("mostar", vertices="19..22", thorns="all")
    assert [r["vertices"] for r in rows] == [19, 20]
    assert rows[0]["min"] == "0" and rows[0]["max_count"] >= 1


BAD_WORDS = [
    (lambda: thornring.edge_index("randic", vertices=10, value="2,37", thorns="methyl"),
     ["edge-index", "--index", "randic", "--vertices", "10", "--value", "2,37", "--thorns", "methyl"]),
    (lambda: thornring.edge_index("zagreb", vertices=101, value=20),
     ["edge-index", "--index", "zagreb", "--vertices", "101", "--value", "20"]),
    (lambda: thornring.edge_types(m22=3, thorns="methly"), ["edge-types", "--m22", "3", "--thorns", "methly"]),
    (lambda: thornring.in_range("nosuch", vertices=5, min=1), ["range", "--index", "nosuch", "--vertices", "5", "--min", "1"]),
    (lambda: thornring.edge_index("modified-zagreb", vertices=5, value=2.5),
     ["edge-index", "--index", "modified-zagreb", "--vertices", "5", "--value", "2.5"]),
]


@pytest.mark.parametrize("make,words", BAD_WORDS, ids=lambda x: " ".join(x) if isinstance(x, list) else "")
def test_bad_input_raises_value_error_with_the_command_lines_message(make, words):
    run = ask(*words, check=False)
    assert run.returncode == 2
    with pytest.raises(ValueError) as raised:
        make()
    assert str(raised.value) == run.stderr.strip().removeprefix("thornring-ask: ")


def test_bad_molecules_and_bad_types():
    with pytest.raises(ValueError, match="is not carbon"):
        thornring.describe("C1CCN1")
    with pytest.raises(TypeError):
        thornring.edge_types(m22=True)
    with pytest.raises(TypeError):
        thornring.answer(42)


SIX = thornring.vertex_degree(vertices=6, thorns="methyl")
WHOLE_N = "expected a whole number from 0 to 1000000"
WHOLE_SEED = "expected a whole number from 0 to 999999999999999999"
THORNS_TAKE = 'thorns: expected a word list such as "methyl,ethyl" or "all", or a list of thorn names or numbers 1 ... 8'

# Each bad argument gets a TypeError or ValueError naming it and what it takes.
BAD_ARGUMENTS = [
    (lambda: thornring.sample(SIX, 2**64), ValueError, f"n: 18446744073709551616 is out of range: {WHOLE_N}"),
    (lambda: thornring.sample(SIX, 2.0), TypeError, f"n: {WHOLE_N}, not float"),
    (lambda: thornring.sample(SIX, True), TypeError, f"n: {WHOLE_N}, not True"),
    (lambda: thornring.sample(SIX, 2, seed=1.5), TypeError, f"seed: {WHOLE_SEED}, not float"),
    (lambda: thornring.sample(SIX, 2, seed=-1), ValueError, f"seed: -1 is out of range: {WHOLE_SEED}"),
    (lambda: list(thornring.molecules(SIX, limit="3")), TypeError, "limit: expected a whole number from 0 up, not str"),
    (lambda: list(thornring.molecules(SIX, limit=2.5)), TypeError, "limit: expected a whole number from 0 up, not float"),
    (lambda: thornring.table(SIX, limit=-1), ValueError, "limit: -1 is out of range: expected a whole number from 0 up"),
    (lambda: thornring.describe("C1CC1\udcff"), ValueError,
     "describe: character 6 ('\\udcff') is not Unicode text (a lone surrogate): expected a SMILES or a molfile as text"),
    (lambda: thornring.vertex_degree(vertices=6, thorns=1), TypeError, f"{THORNS_TAKE}, not int"),
    (lambda: thornring.vertex_degree(vertices=6, thorns={"methyl": 1}), TypeError, f"{THORNS_TAKE}, not dict"),
    (lambda: thornring.vertex_degree(vertices=6, thorns=["methyl", 1.5]), TypeError,
     f"{THORNS_TAKE}; 1.5 is neither a name nor a number"),
    (lambda: thornring.in_range(weights=5, vertices=5, min=1), TypeError,
     'weights: expected ten numbers w11 ... w44, as a list or as text "w11,w12,...,w44", not int'),
    (lambda: thornring.answer("region --index sombor --index abc --vertices 5"), ValueError,
     "question: 'region' is not a question a Question holds (use edge-index, edge-types, vertex-degree, range or "
     "all-of; spectrum(), extremes() and describe() are functions of their own, region is thornring-ask's)"),
    (lambda: thornring.in_range("general-randic", alpha=1 / 3, vertices=5, min=1), ValueError,
     "--alpha: 3333333333333333/10000000000000000 (in lowest terms) has a numerator beyond 1000 or a denominator "
     "beyond 1000000, the most the exact powers take (a third is 1/3, not 0.3333)"),
]


@pytest.mark.parametrize("call,error,message", BAD_ARGUMENTS, ids=lambda x: x if isinstance(x, str) else "")
def test_bad_arguments_are_named_with_what_they_take(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert str(raised.value) == message


def test_arguments_at_their_edges_are_taken():
    assert thornring.sample(SIX, 0) == []
    assert thornring.sample(SIX, 2, seed=thornring._engine.MOST_SEED) == ask_lines(
        "list", *SIX.words, "--sample", "2", "--seed", str(thornring._engine.MOST_SEED))
    assert thornring.vertex_degree(vertices=6, thorns={"methyl"}).words[-1] == "methyl"
    assert thornring.describe("C1CC1 ring\r\n") == thornring.describe("C1CC1 ring")
    assert thornring.in_range("general-randic", alpha=Fraction(1, 3), vertices=5, min=1, thorns="methyl").kind == "range"


def test_beyond_exact_counting_raises_the_modules_own_exception():
    q = thornring.vertex_degree(thorns="all")  # prescribes nothing: infinitely many
    run = ask("count", *q.words, check=False)
    assert run.returncode == 1
    with pytest.raises(thornring.BeyondReach) as raised:
        thornring.count(q)
    assert str(raised.value) == run.stderr.strip().removeprefix("thornring-ask: ")
    assert isinstance(raised.value, RuntimeError)


def test_threads_ask_in_parallel():
    questions = [thornring.edge_index("zagreb", vertices=v, value=4 * v + 6, thorns="all") for v in range(20, 60, 5)]
    alone = [thornring.count(q) for q in questions]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        assert list(pool.map(thornring.count, questions)) == alone


def test_ctrl_c_stops_a_long_count_and_the_engine_stays_whole():
    q = thornring.in_range("sombor", vertices=60, min=150, max=200, thorns="all")  # refused after ~2 s of work
    started = time.monotonic()
    with pytest.raises(thornring.BeyondReach):
        thornring.count(q)
    whole_run = time.monotonic() - started

    timer = threading.Timer(0.1, lambda: os.kill(os.getpid(), signal.SIGINT))
    started = time.monotonic()
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        thornring.count(q)
    interrupted = time.monotonic() - started
    timer.join()
    assert interrupted < whole_run  # stopped inside the engine, not after it
    assert thornring.count(QUESTIONS[0]) == 1


def test_ctrl_c_stops_exact_comparisons_and_samples():
    def crowded():  # values ordered with powers of hundreds of digits, refused after ~2 s of them
        thornring.spectrum("general-randic", alpha="1/999983", vertices=20, thorns="all", counts=True)

    started = time.monotonic()
    with pytest.raises(thornring.BeyondReach):
        crowded()
    whole_run = time.monotonic() - started

    many = thornring.edge_index("zagreb", vertices=60, value=4 * 60 + 6, thorns="all")
    for work in (crowded, lambda: thornring.sample(many, 10**6)):
        timer = threading.Timer(0.1, lambda: os.kill(os.getpid(), signal.SIGINT))
        started = time.monotonic()
        timer.start()
        with pytest.raises(KeyboardInterrupt):
            work()
        interrupted = time.monotonic() - started
        timer.join()
        assert interrupted < whole_run  # stopped inside the engine, not after it


def test_rdkit_molecules_with_coordinates():
    Chem = pytest.importorskip("rdkit.Chem")
    q = QUESTIONS[2]
    mols = list(thornring.molecules(q, limit=5, as_mol=True))
    assert [Chem.MolToSmiles(m) for m in mols] == list(thornring.molecules(q, limit=5))
    assert all(m.GetNumConformers() == 1 and not m.GetConformer().Is3D() for m in mols)
    example = thornring.answer(q, as_mol=True).example
    assert isinstance(example, Chem.Mol)
    assert thornring.describe(Chem.MolToMolBlock(example))["randic"] == "9.57"


def test_pandas_table_has_the_csv_columns_and_values():
    pandas = pytest.importorskip("pandas")
    q = QUESTIONS[5]
    frame = thornring.table(q, limit=None)
    csv_lines = ask_lines("list", *q.words, "--all", "--format", "csv")
    header = csv_lines[0].split(",")
    kept = [i for i, name in enumerate(header) if not name.endswith("_decimal")]  # the CSV's sorting aids
    assert list(frame.columns) == [header[i] for i in kept]
    assert len(frame) == len(csv_lines) - 1
    assert [",".join(f"{v:.6f}" if isinstance(v, float) else str(v) for v in row) for row in
            frame.itertuples(index=False)] == [",".join(line.split(",")[i] for i in kept) for line in csv_lines[1:]]
    assert isinstance(frame, pandas.DataFrame)


# Lists in the other tools' formats, read back by those tools.
FORMAT_QUESTIONS = [QUESTIONS[5], QUESTIONS[8], thornring.vertex_degree(vertices=7, thorns="methyl,ethyl")]


@pytest.mark.parametrize("vertices, thorns", [(8, "tert-butyl"), (9, ["methyl", 2]), (30, "all")])
def test_polytope_frames_are_the_command_lines_rows(vertices, thorns):
    pytest.importorskip("pandas")
    p = thornring.polytope(vertices, thorns)
    word = thorns if isinstance(thorns, str) else ",".join(str(t) for t in thorns)
    rows = ask_lines("polytope", "--vertices", str(vertices), "--thorns", word, "--format", "csv")[1:]
    kinds = {"equality": [], "facet": [], "corner": []}
    for row in rows:
        kinds[row.split(",")[0]].append(row.split(",")[1:])
    columns = ["m11", "m12", "m13", "m14", "m22", "m23", "m24", "m33", "m34", "m44"]
    for frame, want in ((p.equalities, kinds["equality"]), (p.facets, kinds["facet"])):
        assert [[int(x) for x in r[:11]] for r in want] == frame[columns + ["bound"]].values.tolist()
    assert [[int(x) for x in r[:10]] for r in kinds["corner"]] == p.corners[columns].values.tolist()
    assert [int(r[11]) for r in kinds["corner"]] == list(p.corners["count"])
    assert all(type(n) is int for n in p.corners["count"])
    assert [r[12] for r in kinds["corner"]] == list(p.corners["smiles"])
    assert p.dimension == 10 - len(p.equalities)
    # A facet's corners, as row labels of corners, are exactly those on it.
    for _, facet in p.facets.iterrows():
        on = [i for i, corner in p.corners.iterrows()
              if sum(facet[c] * corner[c] for c in columns) == facet["bound"]]
        assert facet["corners"] == on


def test_polytope_refuses_what_the_command_line_refuses():
    pytest.importorskip("pandas")
    with pytest.raises(ValueError, match="vertices: 102 is out of range"):
        thornring.polytope(102, "all")
    with pytest.raises(ValueError, match="unknown thorn kind 'gold'"):
        thornring.polytope(8, "gold")
    with pytest.raises(TypeError, match="vertices: expected a whole number"):
        thornring.polytope(8.0, "all")


@pytest.mark.parametrize("q", FORMAT_QUESTIONS, ids=str)
def test_sdf_read_back_by_rdkit_is_the_smiles_list(q, tmp_path):
    Chem = pytest.importorskip("rdkit.Chem")
    smiles = ask_lines("list", *q.words, "--all")
    path = tmp_path / "list.sdf"
    path.write_text(ask("list", *q.words, "--all", "--format", "sdf").stdout)
    mols = list(Chem.SDMolSupplier(str(path)))
    assert [Chem.MolToSmiles(m) for m in mols] == smiles
    assert mols[0].GetProp("_MolFileComments") == str(q)
    for m in mols:
        values = thornring.describe(m.GetProp("smiles"))
        assert {key: m.GetProp(key) for key in ("zagreb", "modified_zagreb", "randic", "m22")} == \
               {key: str(values[key]) for key in ("zagreb", "modified_zagreb", "randic", "m22")}
    described = ask_lines("describe", "--sdf", str(path))
    assert [line.split(";")[0] for line in described] == [f"smiles: {s}" for s in smiles]


def graph6_of(mol):
    """graph6 written here from RDKit's graph: n, then the upper triangle column by column."""
    n = mol.GetNumAtoms()
    bits = [1 if mol.GetBondBetweenAtoms(i, j) else 0 for j in range(n) for i in range(j)]
    bits += [0] * (-len(bits) % 6)
    return chr(63 + n) + "".join(chr(63 + int("".join(map(str, bits[k:k + 6])), 2)) for k in range(0, len(bits), 6))


@pytest.mark.parametrize("q", FORMAT_QUESTIONS, ids=str)
def test_graph6_read_back_by_nauty_is_the_smiles_list(q):
    Chem = pytest.importorskip("rdkit.Chem")
    labelg = shutil.which("nauty-labelg") or shutil.which("labelg")
    if not labelg:
        pytest.skip("nauty's labelg is not installed (Debian: nauty)")

    def canonical(lines):
        run = subprocess.run([labelg, "-q"], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
        return run.stdout.splitlines()

    ours = ask_lines("list", *q.words, "--all", "--format", "graph6")
    assert list(thornring.molecules(q, format="graph6")) == ours
    from_smiles = [graph6_of(Chem.MolFromSmiles(s)) for s in ask_lines("list", *q.words, "--all")]
    assert canonical(ours) == canonical(from_smiles)
    assert len(set(canonical(ours))) == len(ours)  # each molecule once

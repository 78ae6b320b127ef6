"""The Python module against the command line: questions made as Python
objects ask what the command line's words ask, and get the same answers,
counts, lists and samples; and the interop chemists use (RDKit, nauty)."""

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
from conftest import ask, ask_lines

# Each question made the typed way, beside the command line's words for it.
QUESTIONS = [
    (thornring.edge_index("zagreb", vertices=5, value=23, thorns="methyl"),
     "edge-index --index zagreb --vertices 5 --value 23 --thorns methyl"),
    (thornring.edge_index("modified-zagreb", vertices=4, value="1+0/144", thorns=[1]),
     "edge-index --index modified-zagreb --vertices 4 --value 1+0/144 --thorns 1"),
    (thornring.edge_index("randic", vertices=20, value=9.57, thorns="all"),
     "edge-index --index randic --vertices 20 --value 9.57 --thorns all"),
    (thornring.edge_index("randic", vertices=10, value="2.37", thorns=["methyl", "ethyl"]),
     "edge-index --index randic --vertices 10 --value 2.37 --thorns methyl,ethyl"),
    (thornring.edge_types(m22=3, m23=2, m13=2, thorns="methyl"), "edge-types --m22 3 --m23 2 --m13 2 --thorns methyl"),
    (thornring.edge_types(m13=2, m23=4, m22=2, thorns="methyl"), "edge-types --m13 2 --m23 4 --m22 2 --thorns methyl"),
    (thornring.vertex_degree(n1=1, n2=3, n3=1, n4=0, thorns="ethyl"), "vertex-degree --counts 1,3,1,0 --thorns ethyl"),
    (thornring.vertex_degree(vertices=6, zagreb_m1=24, thorns="all"), "vertex-degree --vertices 6 --zagreb-m1 24 --thorns all"),
    (thornring.vertex_degree(vertices=7, modified_zagreb_m1=Fraction(7, 2), thorns="methyl"),
     "vertex-degree --vertices 7 --modified-zagreb-m1 3+72/144 --thorns methyl"),
    (thornring.in_range("sombor", vertices=8, min=24, max=29, thorns="methyl,isopropyl"),
     "range --index sombor --vertices 8 --min 24 --max 29 --thorns methyl,isopropyl"),
    (thornring.in_range("sombor", vertices=8, min=20, max=22, thorns="methyl"),
     "range --index sombor --vertices 8 --min 20 --max 22 --thorns methyl"),
    (thornring.in_range(weights=[0, 1, 1, 1, 1, 1, 1, 1, 1, 1], vertices=7, min=Fraction(13, 2), max=7, thorns="all"),
     "range --weights 0,1,1,1,1,1,1,1,1,1 --vertices 7 --min 13/2 --max 7 --thorns all"),
    (thornring.all_of(vertices=12, n4="1..", indices=[{"index": "abc", "max": 9.5}, {"index": "randic", "value": "5.49"}],
                      thorns="all"),
     "all-of --vertices 12 --n4 1.. --index abc --max 9.5 --index randic --value 5.49 --thorns all"),
    (thornring.all_of(thornring.in_range("randic-exact", min=9.4, max=9.6), thornring.in_range("abc", max=14),
                      vertices=20, n4=2, thorns="all"),
     "all-of --vertices 20 --n4 2 --index randic-exact --min 9.4 --max 9.6 --index abc --max 14 --thorns all"),
    (thornring.in_range("wiener", vertices=12, min=150, max=152, thorns="methyl"),
     "range --index wiener --vertices 12 --min 150 --max 152 --thorns methyl"),
    (thornring.in_range("balaban-j", vertices=10, min="2.5", thorns="all"),
     "range --index balaban-j --vertices 10 --min 2.5 --thorns all"),
    (thornring.all_of(vertices=range(12, 15), n4=1, indices=[{"index": "mostar", "min": 60}], thorns="methyl,tert-butyl"),
     "all-of --vertices 12..14 --n4 1 --index mostar --min 60 --thorns methyl,tert-butyl"),
]
IDS = [words for _, words in QUESTIONS]


@pytest.mark.parametrize("q,words", QUESTIONS, ids=IDS)
def test_the_typed_question_is_the_one_its_words_ask(q, words):
    assert q == thornring.Question.parse(words)
    assert hash(q) == hash(thornring.Question.parse(words))
    assert thornring.Question.parse(str(q)) == q  # its own words ask it too


@pytest.mark.parametrize("q,words", QUESTIONS, ids=IDS)
def test_answers_are_the_command_lines(q, words):
    a = thornring.answer(q)
    assert a.text == ask(*words.split()).stdout.strip()
    assert a.exists == {"Yes, there is.": True, "No, there is not": False}[a.text]
    example = ask("example", *words.split()).stdout.strip()
    assert (a.example.smiles if a.example else "none") == example
    why = ask_lines("why", *words.split())
    assert why[0] == a.text
    assert [line.removeprefix("reason: ") for line in why if line.startswith("reason: ")] == a.reasons
    assert [line.removeprefix("try: ") for line in why if line.startswith("try: ")] == [str(s) for _, s in a.suggestions]
    nearest = [line.split() for line in why if line.startswith("nearest: ")]
    assert [(n.side, n.text, n.molecule.smiles) for n in a.nearest] == [(w[-3], w[-2], w[-1]) for w in nearest]
    for _, suggestion in a.suggestions:
        assert thornring.answer(suggestion).exists


@pytest.mark.parametrize("q,words", QUESTIONS, ids=IDS)
def test_counts_lists_and_samples_are_the_command_lines(q, words):
    words = words.split()
    counted = thornring.count(q)
    assert counted == int(ask("count", *words).stdout)
    assert thornring.answer(q, count=True).count == counted
    listed = [line for line in ask_lines("list", *words, "--limit", "25") if not line.startswith("#")]
    assert list(thornring.molecules(q, limit=25)) == listed
    assert [m.smiles for m in thornring.molecules(q, limit=25, format="molecule")] == listed
    if listed:
        assert thornring.sample(q, 4, seed=7) == ask_lines("list", *words, "--sample", "4", "--seed", "7")


def test_a_question_given_as_words_is_answered_too():
    assert thornring.count("edge-types --m22 6 --thorns methyl") == 1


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


def test_beyond_exact_counting_raises_the_modules_own_exception():
    q = thornring.vertex_degree(thorns="all")  # prescribes nothing: infinitely many
    run = ask("count", *q.words, check=False)
    assert run.returncode == 1
    with pytest.raises(thornring.BeyondReach) as raised:
        thornring.count(q)
    assert str(raised.value) == run.stderr.strip().removeprefix("thornring-ask: ")
    assert isinstance(raised.value, RuntimeError)
    assert thornring.answer(q, count=True).count_refusal == str(raised.value)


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
    assert thornring.count(QUESTIONS[0][0]) == 1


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


def test_rdkit_molecules_with_the_drawings_coordinates():
    Chem = pytest.importorskip("rdkit.Chem")
    q = QUESTIONS[2][0]
    mols = list(thornring.molecules(q, limit=5, as_mol=True))
    assert [Chem.MolToSmiles(m) for m in mols] == list(thornring.molecules(q, limit=5))
    assert all(m.GetNumConformers() == 1 and not m.GetConformer().Is3D() for m in mols)
    example = thornring.answer(q).example
    mol = example.to_rdkit()
    positions = mol.GetConformer().GetPositions()
    assert [(round(x, 4), round(y, 4)) for x, y, _ in positions] == \
           [(round(x, 4), round(y, 4)) for x, y in example.coordinates]  # the molfile's four decimals
    assert thornring.describe(Chem.MolToMolBlock(mol))["randic"] == "9.57"
    assert thornring.Molecule(example.molblock) == example


# Lists in the other tools' formats, read back by those tools.
FORMAT_QUESTIONS = [QUESTIONS[5][0], QUESTIONS[9][0], thornring.vertex_degree(vertices=7, thorns="methyl,ethyl")]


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
    assert list(thornring.molecules(q)) == smiles
    path = tmp_path / "list.sdf"
    path.write_text(ask("list", *q.words, "--all", "--format", "sdf").stdout)
    mols = list(Chem.SDMolSupplier(str(path)))
    assert [Chem.MolToSmiles(m) for m in mols] == smiles
    assert mols[0].GetProp("_MolFileComments") == str(q)
    for m in mols:
        values = thornring.Molecule(m.GetProp("smiles")).values
        assert {key: m.GetProp(key) for key in ("zagreb", "modified_zagreb", "randic", "m22")} == \
               {key: str(values[key]) for key in ("zagreb", "modified_zagreb", "randic", "m22")}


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

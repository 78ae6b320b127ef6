"""The module's objects: questions that read back as the call making them and
compare by what they ask; molecules whose values RDKit confirms; arguments
checked with messages naming them."""

import math
from decimal import Decimal
from fractions import Fraction

import pytest

import thornring
from conftest import ask
from test_module import QUESTIONS


def made_by_repr(q):
    return eval(repr(q), {"thornring": thornring})


@pytest.mark.parametrize("q", [q for q, _ in QUESTIONS], ids=str)
def test_a_question_reads_back_as_the_call_that_makes_it(q):
    assert repr(q).startswith("thornring.")
    again = made_by_repr(q)
    assert again == q and hash(again) == hash(q) and repr(again) == repr(q)
    for _, suggestion in thornring.answer(q).suggestions:
        assert made_by_repr(suggestion) == suggestion


# Pairs asking the same, made differently; and pairs that differ in one thing.
SAME = [
    (thornring.edge_types(m22=3), thornring.all_of(m11=0, m12=0, m13=0, m14=0, m22=3, m23=0, m24=0, m33=0, m34=0, m44=0)),
    (thornring.edge_index("modified-zagreb", vertices=5, value=Fraction(5, 2)),
     thornring.edge_index("modified-zagreb", vertices=5, value="2+72/144")),
    (thornring.edge_index("randic", vertices=10, value=Decimal("4.9")),
     thornring.edge_index("randic", vertices=10, value="4.90")),
    (thornring.all_of(thornring.in_range("abc", max=14), thornring.in_range("sombor", min=20), thorns="methyl"),
     thornring.all_of(indices=[{"index": "sombor", "min": 20}, {"index": "abc", "max": 14}], thorns="methyl")),
    (thornring.in_range("sombor", vertices=range(5, 9), min=20), thornring.in_range("sombor", vertices="5..8", min=20)),
    (thornring.in_range("harmonic", vertices=6, min=0.5), thornring.in_range("harmonic", vertices=6, min="1/2")),
    (thornring.vertex_degree(vertices=6, thorns={"ethyl", "methyl"}), thornring.vertex_degree(vertices=6, thorns="1,2")),
    (thornring.all_of(thornring.in_range("abc", vertices="5..20", max=14, thorns="all"),
                      thornring.in_range("sombor", vertices="10..30", min=20, thorns="methyl,ethyl")),
     thornring.all_of(vertices="10..20", indices=[{"index": "abc", "max": 14}, {"index": "sombor", "min": 20}],
                      thorns="methyl,ethyl")),
]
DIFFERENT = [
    (thornring.edge_types(m22=3), thornring.edge_types(m22=3, thorns="methyl")),
    (thornring.edge_types(m22=3), thornring.edge_types(m22=4)),
    (thornring.in_range("sombor", vertices=6, min=20), thornring.in_range("sombor", vertices=7, min=20)),
    (thornring.in_range("sombor", vertices=6, min=20), thornring.in_range("sombor", vertices=6, max=20)),
    (thornring.in_range("randic", vertices=6, min=3), thornring.in_range("randic-exact", vertices=6, min=3)),
]


@pytest.mark.parametrize("a,b", SAME, ids=repr)
def test_questions_asking_the_same_are_equal(a, b):
    assert a == b and hash(a) == hash(b)
    assert len({a, b}) == 1
    assert thornring.count(a) == thornring.count(b)


@pytest.mark.parametrize("a,b", DIFFERENT, ids=repr)
def test_questions_differing_in_anything_are_not(a, b):
    assert a != b


def test_question_fields():
    q = thornring.all_of(vertices="12..14", n4=1, indices=[{"index": "mostar", "min": 60}], thorns="tert-butyl,methyl")
    assert (q.kind, q.vertices, q.thorns, q.value_keys) == ("all-of", (12, 14), "methyl,tert-butyl", ["n4", "mostar"])
    assert thornring.edge_index("modified-zagreb", vertices=5, value=2).value_keys == ["modified_zagreb"]
    assert thornring.vertex_degree(vertices=6, thorns="all").thorns == "all"


# ---------------------------------------------------------------- molecules

def rdkit_values(Chem, smiles):
    """The values worked out here from RDKit's graph of the molecule, independently of the engine."""
    mol = Chem.MolFromSmiles(smiles)
    degree = [a.GetDegree() for a in mol.GetAtoms()]
    bonds = [tuple(sorted((degree[b.GetBeginAtomIdx()], degree[b.GetEndAtomIdx()]))) for b in mol.GetBonds()]
    distances = Chem.GetDistanceMatrix(mol)
    n = mol.GetNumAtoms()
    pairs = [(i, j) for i in range(n) for j in range(i + 1, n)]
    values = {"vertices": n, "m1": sum(d * d for d in degree),
              "zagreb": sum(i * j for i, j in bonds),
              "wiener": int(sum(distances[i][j] for i, j in pairs)),
              "harary": sum(Fraction(1, int(distances[i][j])) for i, j in pairs),
              "randic_true": f"{sum(1 / math.sqrt(i * j) for i, j in bonds):.6f}"}
    values.update({f"n{d}": degree.count(d) for d in range(1, 5)})
    values.update({f"m{i}{j}": bonds.count((i, j)) for i in range(1, 5) for j in range(i, 5)})
    return values


MOLECULES = ["C1CC1", "CC1CCCCCCCC1", "CC(C)(C)C1CC(CC(C)C)C1CC", "CCCC1(C(C)CC)CCC(C(C)(C)C)(C(C)C)CC1",
             "CC1C(C)(C)C(C)(C)C1(C)C", "CCC(C)C1(CC(C)C)CCCCCCCCCCCCCCCC1"]


@pytest.mark.parametrize("smiles", MOLECULES)
def test_a_molecules_values_are_rdkits(smiles):
    Chem = pytest.importorskip("rdkit.Chem")
    m = thornring.Molecule(smiles)
    want = rdkit_values(Chem, smiles)
    got = m.values
    for key, value in want.items():
        if key == "harary":
            assert Fraction(got[key]) == value, key
        elif key == "randic_true":
            assert f"{got[key]:.6f}" == value, key  # six decimals, as the values table writes it
        else:
            assert got[key] == value, key
    assert m.smiles == Chem.MolToSmiles(Chem.MolFromSmiles(smiles))
    assert m.vertices == want["vertices"] == len(m.coordinates)
    mol = Chem.MolFromSmiles(smiles)  # kept: RDKit's ring information lives in it
    assert m.ring_size == len(mol.GetRingInfo().AtomRings()[0]) == len(m.ring)
    assert len(m.bonds) == want["vertices"]  # one ring: as many bonds as carbons


def test_molecules_compare_as_molecules():
    assert thornring.Molecule("CC1CCC(C)C1") == thornring.Molecule("C1C(C)CCC1C")
    assert thornring.Molecule("CC1CCC(C)C1") != thornring.Molecule("CC1CCCC1C")
    assert len({thornring.Molecule("CC1CCC1"), thornring.Molecule("C1CCC1C")}) == 1
    m = thornring.Molecule("C1CC1 cyclopropane")
    assert (m.name, str(m), repr(m)) == ("cyclopropane", "C1CC1", "thornring.Molecule('C1CC1')")
    assert thornring.Molecule("CC1CCC1").ring == [("methyl",), (), (), ()]
    with pytest.raises(KeyError, match="nosuch is none of the values"):
        thornring.Molecule("CC1CCC1")["nosuch"]


# ---------------------------------------------------------------- bad input

INDEX_WORDS = ("zagreb, modified-zagreb, randic, randic-exact, general-randic, first-zagreb, forgotten, harmonic, "
               "sum-connectivity, geometric-arithmetic, abc, augmented-zagreb, sombor, inverse-sum-indeg, "
               "symmetric-division-deg, wiener, hyper-wiener, szeged, pi, mostar, degree-distance, gutman, harary, "
               "balaban-j, eccentric-connectivity")

# A bad value raises ValueError naming the argument with the engine's message.
BAD_VALUES = [
    (lambda: thornring.edge_index("randic", vertices=10, value="2,37"),
     "value: '2,37' has a decimal comma; write a decimal point: 2.37"),
    (lambda: thornring.edge_index("randic", vertices=10, value=2.371), "value: '2.371' needs one or two decimals after the point"),
    (lambda: thornring.edge_index("zagreb", vertices=101, value=20), "vertices: 101 is out of range 0 … 100"),
    (lambda: thornring.edge_index("zagreb", vertices=5, value=23.5), "value: '23.5' is not a whole number"),
    (lambda: thornring.edge_index("modified-zagreb", vertices=5, value="2.5"),
     "value: '2.5' is not of the form W+F/144 (2.5 is 2+72/144)"),
    (lambda: thornring.edge_index("modified-zagreb", vertices=5, value=0.1),
     "value: '0.1' is not of the form W+F/144 (0.1 is about 0+14/144)"),
    (lambda: thornring.edge_index("wiener", vertices=5, value=20),
     "index: unknown index 'wiener' (use zagreb, modified-zagreb or randic)"),
    (lambda: thornring.edge_types(m22=251), "m22: 251 is out of range 0 … 250"),
    (lambda: thornring.edge_types(m22=3, thorns="methly"),
     "thorns: unknown thorn kind 'methly' (use methyl, ethyl, propyl, isopropyl, butyl, isobutyl, sec-butyl, "
     "tert-butyl, their numbers 1 … 8, all or none)"),
    (lambda: thornring.vertex_degree(n1=1, n2=2), "n1 ... n4: give all four, as the window's question does"),
    (lambda: thornring.in_range("sombor", vertices=5), "in_range: give min, max or both"),
    (lambda: thornring.in_range("sombor", vertices=5, min=3, max=2), "max: is below min for --index sombor: the range holds no value"),
    (lambda: thornring.in_range("sombor", vertices=2, min=3), "vertices: 2 is out of range 3 … 101"),
    (lambda: thornring.in_range("sombor", vertices="9..5", min=3), "vertices: '9..5' goes down: write the smaller number first"),
    (lambda: thornring.in_range("sombor", vertices=range(5, 9, 2), min=3), "vertices: a range of step 1 is taken"),
    (lambda: thornring.in_range("wiener", vertices=5, min="1,5"),
     "min: '1,5' is not a number (write 3, -2, 5/7 or 0.125; a decimal point, not a comma)"),
    (lambda: thornring.in_range("general-randic", alpha=1 / 3, vertices=5, min=1),
     "alpha: 3333333333333333/10000000000000000 (in lowest terms) has a numerator beyond 1000 or a denominator "
     "beyond 1000000, the most the exact powers take (a third is 1/3, not 0.3333)"),
    (lambda: thornring.in_range("sombor", weights=[1] * 10, min=1), "give an index name or weights, not both"),
    (lambda: thornring.in_range("general-randic", vertices=5, min=1), "alpha: general-randic needs --alpha A"),
    (lambda: thornring.spectrum("wienr", vertices=5), "index: unknown index 'wienr' (use " + INDEX_WORDS + ", or --weights)"),
    (lambda: thornring.polytope(8, ["methyl", 9]),
     "thorns: unknown thorn kind '9' (use methyl, ethyl, propyl, isopropyl, butyl, isobutyl, sec-butyl, "
     "tert-butyl, their numbers 1 … 8, all or none)"),
    (lambda: thornring.all_of(thornring.in_range("abc", vertices=5, max=9), thornring.in_range("abc", vertices=6, max=9)),
     "vertices: the questions joined share no number of vertices"),
    (lambda: thornring.all_of(n4="3..1"), "n4: '3..1' goes down: write the smaller number first"),
    (lambda: thornring.Question.parse("region --index sombor --index abc --vertices 5"),
     "question: 'region' is not a question a Question holds (use edge-index, edge-types, vertex-degree, range or "
     "all-of; spectrum(), extremes() and region() are functions of their own)"),
    (lambda: thornring.describe("C1CCN1"), None),
    (lambda: thornring.Molecule("C1CC1\udcff"),
     "Molecule: character 6 ('\\udcff') is not Unicode text (a lone surrogate): expected a SMILES or a molfile as text"),
]


@pytest.mark.parametrize("call,message", BAD_VALUES, ids=lambda x: x if isinstance(x, str) else "")
def test_bad_values_raise_value_error_naming_the_argument(call, message):
    with pytest.raises(ValueError) as raised:
        call()
    if message:
        assert str(raised.value) == message


def test_the_command_line_words_the_same_slip_alike():
    run = ask("edge-index", "--index", "randic", "--vertices", "10", "--value", "2,37", check=False)
    assert run.returncode == 2
    with pytest.raises(ValueError) as raised:
        thornring.edge_index("randic", vertices=10, value="2,37")
    assert run.stderr.strip().removeprefix("thornring-ask: ").replace("--value", "value") == str(raised.value)


SIX = thornring.vertex_degree(vertices=6, thorns="methyl")
WHOLE_N = "expected a whole number from 0 to 1000000"
WHOLE_SEED = "expected a whole number from 0 to 999999999999999999"
THORNS_TAKE = 'thorns: expected a word list such as "methyl,ethyl" or "all", or a list of thorn names or numbers 1 ... 8'

# A bad type raises TypeError naming the argument and what it takes.
BAD_ARGUMENTS = [
    (lambda: thornring.sample(SIX, 2**64), ValueError, f"n: 18446744073709551616 is out of range: {WHOLE_N}"),
    (lambda: thornring.sample(SIX, 2.0), TypeError, f"n: {WHOLE_N}, not float"),
    (lambda: thornring.sample(SIX, True), TypeError, f"n: {WHOLE_N}, not True"),
    (lambda: thornring.sample(SIX, 2, seed=1.5), TypeError, f"seed: {WHOLE_SEED}, not float"),
    (lambda: thornring.sample(SIX, 2, seed=-1), ValueError, f"seed: -1 is out of range: {WHOLE_SEED}"),
    (lambda: list(thornring.molecules(SIX, limit="3")), TypeError, "limit: expected a whole number from 0 up, not str"),
    (lambda: thornring.table(SIX, limit=-1), ValueError, "limit: -1 is out of range: expected a whole number from 0 up"),
    (lambda: thornring.edge_types(m22=True), TypeError, "m22: expected a whole number from 0 to 250, not True"),
    (lambda: thornring.edge_types(m22=2.0), TypeError, "m22: expected a whole number from 0 to 250, not float"),
    (lambda: thornring.edge_index("zagreb", vertices=5, value=[23]), TypeError, "value: expected a number or text, not list"),
    (lambda: thornring.vertex_degree(vertices=6, thorns=1), TypeError, f"{THORNS_TAKE}, not int"),
    (lambda: thornring.vertex_degree(vertices=6, thorns={"methyl": 1}), TypeError, f"{THORNS_TAKE}, not dict"),
    (lambda: thornring.vertex_degree(vertices=6, thorns=["methyl", 1.5]), TypeError,
     f"{THORNS_TAKE}; 1.5 is neither a name nor a number"),
    (lambda: thornring.in_range(weights=5, vertices=5, min=1), TypeError,
     'weights: expected ten numbers w11 ... w44, as a list or as text "w11,w12,...,w44", not int'),
    (lambda: thornring.all_of(indices=[{"index": "abc", "mx": 3}]), TypeError,
     "indices: unknown key 'mx' (use index or weights, alpha, value, min, max)"),
    (lambda: thornring.all_of("edge-types --m22 3"), TypeError, "all_of: expected thornring.Question parts, not str"),
    (lambda: thornring.answer(42), TypeError, "expected a thornring.Question or its command-line words as text, not int"),
    (lambda: thornring.Molecule(42), TypeError, "Molecule: expected a SMILES or a molfile as text, not int"),
]


@pytest.mark.parametrize("call,error,message", BAD_ARGUMENTS, ids=lambda x: x if isinstance(x, str) else "")
def test_bad_arguments_are_named_with_what_they_take(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert str(raised.value) == message


def test_arguments_at_their_edges_are_taken():
    assert thornring.sample(SIX, 0) == []
    assert thornring.vertex_degree(vertices=6, thorns={"methyl"}).thorns == "methyl"
    assert thornring.describe("C1CC1 ring\r\n") == thornring.describe("C1CC1 ring")
    assert thornring.in_range("general-randic", alpha=Fraction(1, 3), vertices=5, min=1, thorns="methyl").kind == "range"
    assert thornring.edge_index("zagreb", vertices=100, value=1600).vertices == (100, 100)
    assert thornring.in_range("sombor", vertices="3..101", min=1).vertices == (3, 101)
    assert thornring.edge_types(m11=0, m22=250).kind == "edge-types"


def test_versions():
    assert thornring.__version__ == thornring.engine_version()
    assert all(part.isdigit() for part in thornring.__version__.split("."))

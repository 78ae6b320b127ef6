"""thornring: is there a monocyclic carbon skeleton with thorns having the
required properties? Exact answers with their evidence, exact counts, lists
and spectra, from thornring's own engine.

Questions are built with keyword arguments named as the command line's
options (``thornring-ask --help``); values are written as the command line
writes them (``"2+72/144"``, ``"9.57"``) or given as plain numbers where
that is exact (``600``, ``Fraction(571, 6)``)::

    import thornring
    q = thornring.edge_index("randic", vertices=20, value="9.57", thorns="all")
    thornring.answer(q).exists        # True
    thornring.count(q)                # an int, exact
    for smiles in thornring.molecules(q, limit=5): ...
"""

from __future__ import annotations

import csv
import io
import json
import operator
import warnings
from dataclasses import dataclass, field
from decimal import Decimal
from fractions import Fraction
from typing import Iterator, Optional, Sequence

from . import _thornring as _engine

BeyondReach = _engine.BeyondReach
BeyondReach.__doc__ = "The question is beyond exact counting or listing; the message says why."

__all__ = [
    "Answer", "BeyondReach", "Question", "all_of", "answer", "count", "describe", "edge_index", "edge_types",
    "extremes", "in_range", "molecules", "Polytope", "polytope", "sample", "spectrum", "table", "vertex_degree",
]


def _word(name: str, value) -> str:
    """A value as the command line writes it; floats only where they are exact decimals."""
    if isinstance(value, bool):
        raise TypeError(f"{name}: expected a number or text, not {value!r}")
    if isinstance(value, (int, str, Fraction, Decimal)):
        return str(value)
    if isinstance(value, float):
        return repr(value)  # the shortest decimal that reads back as the same float
    raise TypeError(f"{name}: expected a number or text, not {type(value).__name__}")


def _whole(name: str, value, low: int, high: Optional[int] = None) -> int:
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


def _items(name: str, values, takes: str) -> list:
    """The items of a list, tuple or set argument; a TypeError naming it for anything else."""
    if not isinstance(values, (list, tuple, set, frozenset)):
        raise TypeError(f"{name}: expected {takes}, not {type(values).__name__}")
    return list(values)


_THORNS_TAKE = "a word list such as \"methyl,ethyl\" or \"all\", or a list of thorn names or numbers 1 ... 8"


def _thorn_word(thorns) -> str:
    if isinstance(thorns, str):
        return thorns
    items = _items("thorns", thorns, _THORNS_TAKE)
    for t in items:
        if isinstance(t, bool) or not isinstance(t, (int, str)):
            raise TypeError(f"thorns: expected {_THORNS_TAKE}; {t!r} is neither a name nor a number")
    return ",".join(str(t) for t in items)


@dataclass(frozen=True)
class Question:
    """A question in the command line's words, checked when made."""

    words: tuple[str, ...]

    def __post_init__(self):
        object.__setattr__(self, "words", tuple(self.words))
        _engine.check(list(self.words))

    @classmethod
    def parse(cls, text: str) -> "Question":
        """From the command line's words: ``Question.parse("edge-types --m22 3")``."""
        return cls(tuple(text.split()))

    @property
    def kind(self) -> str:
        return self.words[0]

    def __str__(self) -> str:
        return " ".join(self.words)

    def __repr__(self) -> str:
        return f"thornring.Question.parse({str(self)!r})"


def _question(kind: str, options: dict, thorns) -> Question:
    words = [kind]
    for name, value in options.items():
        if value is None:
            continue
        words += ["--" + name.replace("_", "-"), _word(name, value)]
    if thorns is not None:
        words += ["--thorns", _thorn_word(thorns)]
    return Question(tuple(words))


def _index_options(index: str, alpha=None, weights=None) -> dict:
    if weights is not None:
        if index is not None:
            raise ValueError("give an index name or weights, not both")
        if isinstance(weights, str):
            return {"weights": weights}
        items = _items("weights", weights, "ten numbers w11 ... w44, as a list or as text \"w11,w12,...,w44\"")
        return {"weights": ",".join(_word("weights", w) for w in items)}
    return {"index": index, "alpha": alpha}


def edge_index(index: str, *, vertices, value, thorns=None) -> Question:
    """The window's edge-index question: index "zagreb", "modified-zagreb" or "randic"."""
    return _question("edge-index", {"index": index, "vertices": vertices, "value": value}, thorns)


def edge_types(*, thorns=None, **m) -> Question:
    """The ten edge-type counts: ``edge_types(m22=3, m13=1)``; those left out are 0."""
    for name in m:
        if name not in ("m11", "m12", "m13", "m14", "m22", "m23", "m24", "m33", "m34", "m44"):
            raise TypeError(f"edge_types: unknown count {name!r} (use m11 ... m44)")
    return _question("edge-types", m, thorns)


def vertex_degree(*, n1=None, n2=None, n3=None, n4=None, vertices=None, zagreb_m1=None, modified_zagreb_m1=None,
                  thorns=None) -> Question:
    """Vertex degrees: n1 ... n4 (all four or none), vertices, M1, modified M1."""
    counts = (n1, n2, n3, n4)
    if any(c is not None for c in counts) and any(c is None for c in counts):
        raise ValueError("n1 ... n4: give all four, as the window's question does")
    options = {"counts": ",".join(_word("n", c) for c in counts) if n1 is not None else None,
               "vertices": vertices, "zagreb_m1": zagreb_m1, "modified_zagreb_m1": modified_zagreb_m1}
    return _question("vertex-degree", options, thorns)


def in_range(index: Optional[str] = None, *, vertices, min=None, max=None, thorns=None, alpha=None,
             weights=None) -> Question:
    """A value of any index of the table (degree- or distance-based: "sombor", "wiener", ...)
    in [min, max] (``range`` on the command line)."""
    options = _index_options(index, alpha, weights) | {"vertices": vertices, "min": min, "max": max}
    return _question("range", options, thorns)


def all_of(*, thorns=None, indices: Sequence[dict] = (), **conditions) -> Question:
    """Several conditions at once. Keywords as the command line's (vertices, n1, m22,
    zagreb_m1, ...), each a value or a range "A..B"; ``indices`` a list of dicts with
    ``index`` (or ``weights``, ``alpha``) and ``value`` or ``min``/``max``."""
    words = ["all-of"]
    for name, value in conditions.items():
        if value is not None:
            words += ["--" + name.replace("_", "-"), _word(name, value)]
    for condition in indices:
        condition = dict(condition)
        index_words = _index_options(condition.pop("index", None), condition.pop("alpha", None),
                                     condition.pop("weights", None))
        for name, value in list(index_words.items()) + list(condition.items()):
            if value is not None:
                words += ["--" + name, _word(name, value)]
    if thorns is not None:
        words += ["--thorns", _thorn_word(thorns)]
    return Question(tuple(words))


def _as_question(q) -> Question:
    if isinstance(q, Question):
        return q
    if isinstance(q, str):
        return Question.parse(q)
    raise TypeError(f"expected a thornring.Question or its words as text, not {type(q).__name__}")


def _mol(smiles: str):
    try:
        from rdkit import Chem
    except ImportError as e:
        raise ImportError("as_mol=True needs RDKit for Python (Debian: python3-rdkit; or pip install rdkit)") from e
    # The molfile carries the drawing's 2D coordinates.
    return Chem.MolFromMolBlock(_engine.molblock(smiles))


@dataclass
class Answer:
    """The verdict and its evidence. ``exists`` is None when a search could not decide."""

    question: Question
    verdict: str  # "yes", "no" or "undecided"
    text: str  # "Yes, there is.", "No, there is not", or why there is no verdict
    example: Optional[object] = None  # SMILES (or an RDKit Mol with as_mol=True), checked against the question
    reasons: list[str] = field(default_factory=list)
    suggestions: list[tuple[str, Question]] = field(default_factory=list)  # (what changed, a question answering yes)
    nearest: list[dict] = field(default_factory=list)  # attainable values beside a range, each with a molecule

    @property
    def exists(self) -> Optional[bool]:
        return {"yes": True, "no": False}.get(self.verdict)

    def __bool__(self) -> bool:
        return self.verdict == "yes"


def answer(q, *, as_mol: bool = False) -> Answer:
    """Is there such a molecule? With an example for a yes, reasons and nearby questions for a no."""
    q = _as_question(q)
    data = _engine.answer(list(q.words))
    example = data["example"]
    if as_mol and example is not None:
        example = _mol(example)
    nearest = data["nearest"]
    if as_mol:
        nearest = [dict(n, mol=_mol(n["smiles"])) for n in nearest]
    return Answer(q, data["verdict"], data["text"], example, data["reasons"],
                  [(label, Question(tuple(words))) for label, words in data["suggestions"]], nearest)


def count(q) -> int:
    """The exact number of molecules answering the question (rings up to rotation and reflection)."""
    digits, refusal = _engine.count(list(_as_question(q).words))
    if not digits:
        raise BeyondReach(refusal)
    return int(digits)


def molecules(q, limit: Optional[int] = None, *, as_mol: bool = False, format: str = "smiles") -> Iterator:
    """The molecules answering the question, each once, in canonical order, as they are found.
    A generator: a huge list streams. ``limit=None`` gives every one. ``format="graph6"``
    gives nauty's graph6 lines instead of SMILES, several times faster (no RDKit)."""
    if limit is not None:
        limit = _whole("limit", limit, 0)
    if format not in ("smiles", "graph6"):
        raise ValueError(f"format: unknown format {format!r} (use smiles or graph6)")
    if as_mol and format != "smiles":
        raise ValueError("as_mol=True goes with SMILES, not graph6")
    stream = _engine.MoleculeStream(list(_as_question(q).words), graph6=format == "graph6")
    for number, text in enumerate(stream):
        if limit is not None and number >= limit:
            return
        yield _mol(text) if as_mol else text


def sample(q, n: int, seed: int = 1, *, as_mol: bool = False) -> list:
    """n molecules drawn independently and uniformly (the same ones for the same seed)."""
    n = _whole("n", n, 0, _engine.MOST_MOLECULES)
    seed = _whole("seed", seed, 0, _engine.MOST_SEED)
    drawn = list(_engine.MoleculeStream(list(_as_question(q).words), n, seed))
    return [_mol(s) for s in drawn] if as_mol else drawn


def table(q, limit: Optional[int] = 100):
    """A pandas DataFrame of the molecules and every value of the values table
    (the columns of ``describe``), at most ``limit`` rows (None: all)."""
    try:
        import pandas
    except ImportError as e:
        raise ImportError("table() needs pandas (Debian: python3-pandas; or pip install pandas)") from e
    if limit is not None:
        limit = _whole("limit", limit, 0)
    rows = []
    for row in _engine.MoleculeStream(list(_as_question(q).words), values=True):
        if limit is not None and len(rows) >= limit:
            break
        rows.append(row)
    columns = ["smiles"] + [key for key in describe("C1CC1") if key not in ("smiles", "thorns")]
    return pandas.DataFrame(rows, columns=columns)


def describe(molecule: str) -> dict:
    """Every value of a molecule you have, given as a SMILES or a molfile (the keys of
    ``thornring-ask describe --format json``). ValueError for one outside the class."""
    if not isinstance(molecule, str):
        raise TypeError("describe: expected a SMILES or a molfile as text")
    try:
        molecule.encode("utf-8")
    except UnicodeEncodeError as e:
        raise ValueError(f"describe: character {e.start + 1} ({molecule[e.start]!r}) is not Unicode text "
                         "(a lone surrogate): expected a SMILES or a molfile as text") from None
    return json.loads(_engine.describe(molecule))


def _run(words: list[str]) -> str:
    status, text = _engine.command_line(words)
    if status == "answered":
        return text
    message = text.splitlines()[-1].removeprefix("error: ") if text else status
    if status == "bad input":
        raise ValueError(message)
    raise BeyondReach(message)


def _csv_rows(text: str) -> list[dict]:
    return list(csv.DictReader(io.StringIO(text)))


def spectrum(index: Optional[str] = None, *, vertices, thorns=None, counts: bool = False, alpha=None,
             weights=None) -> list:
    """The attainable values of an index at one size, as text in its notation
    (exact values of the other indices with 6 decimals); with counts,
    (value, number of molecules) pairs."""
    words = ["spectrum"]
    for name, value in (_index_options(index, alpha, weights) | {"vertices": vertices}).items():
        if value is not None:
            words += ["--" + name, _word(name, value)]
    if thorns is not None:
        words += ["--thorns", _thorn_word(thorns)]
    words += ["--format", "csv"] + (["--counts"] if counts else [])
    rows = _csv_rows(_run(words))
    return [(row["value"], int(row["count"])) for row in rows] if counts else [row["value"] for row in rows]


def extremes(index: Optional[str] = None, *, vertices, thorns=None, alpha=None, weights=None) -> list[dict]:
    """Per size, the least and greatest value, how many molecules attain each, and one SMILES of each.
    ``vertices`` is a size or a range "A..B"."""
    words = ["extremes"]
    for name, value in (_index_options(index, alpha, weights) | {"vertices": vertices}).items():
        if value is not None:
            words += ["--" + name, _word(name, value)]
    if thorns is not None:
        words += ["--thorns", _thorn_word(thorns)]
    lines = _run(words + ["--format", "csv"]).splitlines()
    # Sizes beyond what a distance-based index is measured at end the table with a comment.
    for note in (line for line in lines if line.startswith("#")):
        warnings.warn(note.lstrip("# "), stacklevel=2)
    rows = _csv_rows("\n".join(line for line in lines if not line.startswith("#")))
    for row in rows:
        row["vertices"] = int(row["vertices"])
        for end in ("min", "max"):
            if row[end + "_count"] != "":
                row[end + "_count"] = int(row[end + "_count"])
    return rows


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
    equalities: "pandas.DataFrame"
    facets: "pandas.DataFrame"
    corners: "pandas.DataFrame"


def polytope(vertices, thorns=None) -> Polytope:
    """The polytope of edge-type vectors at 3 … 101 vertices, exactly: the equalities every
    molecule meets, the facets with the corners on each, and the corners (pandas DataFrames)."""
    try:
        import pandas
    except ImportError as e:
        raise ImportError("polytope() needs pandas (Debian: python3-pandas; or pip install pandas)") from e
    vertices = _whole("vertices", vertices, 3, 101)
    dimension, equalities, facets, corners = _engine.polytope_rows(vertices, _thorn_word(thorns or "none"))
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

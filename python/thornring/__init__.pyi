"""thornring: exact answers, counts, lists, spectra, extremes and regions for
monocyclic carbon skeletons with thorns."""

from dataclasses import dataclass
from decimal import Decimal
from fractions import Fraction
from typing import Any, Iterable, Iterator, Literal, Optional, Sequence, Union

import pandas

from ._frames import Extremes, MoleculeTable, Region, Spectrum
from ._thornring import Answer as Answer
from ._thornring import BeyondReach as BeyondReach
from ._thornring import Molecule as Molecule
from ._thornring import Nearest as Nearest
from ._thornring import Question as Question

__version__: str
__all__ = [
    "Answer", "BeyondReach", "Molecule", "Nearest", "Polytope", "Question", "all_of", "answer", "count",
    "describe", "edge_index", "edge_types", "engine_version", "extremes", "in_range", "indices",
    "molecules", "polytope", "region", "sample", "spectrum", "table", "__version__", "vertex_degree",
]
MOST_MOLECULES: int
MOST_SEED: int

# A value: a number exactly (a float as its shortest decimal), or text in the
# index's notation ("2+72/144", "9.57", "571/6").
_Number = Union[int, float, Fraction, Decimal]
_Value = Union[_Number, str]
# A value or a range of them: "A..B" (either end open) or a Python range.
_ValueOrRange = Union[_Value, range]
# Thorn kinds: "methyl,ethyl", "all", "none", or names and numbers 1 … 8.
_Thorns = Union[None, str, Iterable[Union[str, int]]]
# _Sizes: a number of vertices, a Python range of them or "A..B".
_Sizes = Union[int, range, str]
# An index: its word, a dict {"index": word, "alpha": α} or {"weights": [...]}, or ten weights.
_IndexSpec = Union[str, dict[str, Any], Sequence[_Value]]
_QuestionLike = Union[Question, str]

def engine_version() -> str: ...
def edge_index(index: Literal["zagreb", "modified-zagreb", "randic"] | str, *, vertices: int, value: _Value,
               thorns: _Thorns = ...) -> Question: ...
def edge_types(*, m11: Optional[int] = ..., m12: Optional[int] = ..., m13: Optional[int] = ...,
               m14: Optional[int] = ..., m22: Optional[int] = ..., m23: Optional[int] = ...,
               m24: Optional[int] = ..., m33: Optional[int] = ..., m34: Optional[int] = ...,
               m44: Optional[int] = ..., thorns: _Thorns = ...) -> Question: ...
def vertex_degree(*, n1: Optional[int] = ..., n2: Optional[int] = ..., n3: Optional[int] = ...,
                  n4: Optional[int] = ..., vertices: Optional[int] = ..., zagreb_m1: Optional[int] = ...,
                  modified_zagreb_m1: Optional[_Value] = ..., thorns: _Thorns = ...) -> Question: ...
def in_range(index: Optional[str] = ..., *, vertices: Optional[_Sizes] = ..., min: Optional[_Value] = ...,
             max: Optional[_Value] = ..., thorns: _Thorns = ..., alpha: Optional[_Value] = ...,
             weights: Union[None, str, Sequence[_Value]] = ...) -> Question: ...
def all_of(*questions: Question, vertices: Optional[_Sizes] = ..., thorns: _Thorns = ...,
           indices: Sequence[dict[str, Any]] = ..., n1: Optional[_ValueOrRange] = ...,
           n2: Optional[_ValueOrRange] = ..., n3: Optional[_ValueOrRange] = ..., n4: Optional[_ValueOrRange] = ...,
           m11: Optional[_ValueOrRange] = ..., m12: Optional[_ValueOrRange] = ..., m13: Optional[_ValueOrRange] = ...,
           m14: Optional[_ValueOrRange] = ..., m22: Optional[_ValueOrRange] = ..., m23: Optional[_ValueOrRange] = ...,
           m24: Optional[_ValueOrRange] = ..., m33: Optional[_ValueOrRange] = ..., m34: Optional[_ValueOrRange] = ...,
           m44: Optional[_ValueOrRange] = ..., zagreb_m1: Optional[_ValueOrRange] = ...,
           modified_zagreb_m1: Optional[_ValueOrRange] = ...) -> Question: ...
def answer(q: _QuestionLike, *, count: bool = ..., explain: bool = ...) -> Answer: ...
def count(q: _QuestionLike) -> int: ...
def molecules(q: _QuestionLike, limit: Optional[int] = ..., *, format: Literal["smiles", "graph6", "molecule"] = ...,
              as_mol: bool = ...) -> Iterator[Any]: ...
def sample(q: _QuestionLike, n: int, seed: int = ..., *, format: Literal["smiles", "graph6", "molecule"] = ...,
           as_mol: bool = ...) -> list[Any]: ...
def describe(molecule: str) -> dict[str, Any]: ...
def table(q: _QuestionLike, limit: Optional[int] = ...) -> MoleculeTable: ...
def spectrum(index: Optional[str] = ..., *, vertices: _Sizes, thorns: _Thorns = ..., counts: bool = ...,
             alpha: Optional[_Value] = ..., weights: Union[None, str, Sequence[_Value]] = ...) -> Spectrum: ...
def extremes(index: Optional[str] = ..., *, vertices: _Sizes, thorns: _Thorns = ..., alpha: Optional[_Value] = ...,
             weights: Union[None, str, Sequence[_Value]] = ...) -> Extremes: ...
def region(a: _IndexSpec, b: _IndexSpec, *, vertices: int, thorns: _Thorns = ..., examples: bool = ...) -> Region: ...

@dataclass(frozen=True)
class Polytope:
    vertices: int
    dimension: int
    equalities: pandas.DataFrame
    facets: pandas.DataFrame
    corners: pandas.DataFrame

def polytope(vertices: int, thorns: _Thorns = ...) -> Polytope: ...
def indices() -> pandas.DataFrame: ...

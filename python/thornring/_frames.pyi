"""The tables as pandas DataFrames of their own kinds, each with a plot of its own."""

from typing import Any

import pandas
from pandas.plotting import PlotAccessor

class _Plot(PlotAccessor):
    def __call__(self, *args: Any, **kwargs: Any) -> Any: ...

class _Frame(pandas.DataFrame):
    index_name: str
    remarks: list[str]
    @property
    def plot(self) -> _Plot: ...

class Spectrum(_Frame):
    @classmethod
    def of(cls, columns: dict[str, list[Any]], index_name: str, remarks: list[str]) -> Spectrum: ...

class Extremes(_Frame):
    @classmethod
    def of(cls, columns: dict[str, list[Any]], index_name: str, remarks: list[str]) -> Extremes: ...

class Region(_Frame):
    index_b_name: str
    hull: pandas.DataFrame
    @classmethod
    def of(cls, points: dict[str, list[Any]], hull: dict[str, list[Any]], name_a: str, name_b: str) -> Region: ...

class MoleculeTable(_Frame):
    question: Any
    @classmethod
    def of(cls, rows: list[dict[str, Any]], columns: list[str], question: Any) -> MoleculeTable: ...
    def _repr_html_(self) -> str: ...

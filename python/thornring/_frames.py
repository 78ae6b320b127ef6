"""The tables as pandas DataFrames of their own kinds: each keeps what its
plot and its notebook picture need (the index's name, the hull, the question),
and ``.plot()`` draws it as the window does; pandas' own plots stay at hand
as ``.plot(kind=...)``, ``.plot.scatter(...)`` and the rest."""

from __future__ import annotations

from typing import Any

import pandas
from pandas.plotting import PlotAccessor


class _Plot(PlotAccessor):
    """``frame.plot()`` draws the window's picture; with a kind, x or y, pandas' plot."""

    def __call__(self, *args: Any, **kwargs: Any) -> Any:
        if args or {"kind", "x", "y"} & kwargs.keys():
            return super().__call__(*args, **kwargs)
        return self._parent._draw(**kwargs)


class _Frame(pandas.DataFrame):
    _metadata = ["index_name", "remarks"]

    @property
    def _constructor(self):
        return type(self)

    @property
    def plot(self) -> _Plot:  # type: ignore[override]
        return _Plot(self)

    def _draw(self, **kwargs: Any) -> Any:
        raise NotImplementedError


def _whole_numbers(frame: pandas.DataFrame, columns: list[str]) -> None:
    """Counts as whole numbers: int64 where every one fits, Python ints otherwise (any size)."""
    for column in columns:
        if column in frame and frame[column].dtype == object and frame[column].notna().all():
            try:
                frame[column] = frame[column].astype("int64")
            except OverflowError:
                pass


class Spectrum(_Frame):
    """vertices, value, text (and count): every value an index takes at each size."""

    @classmethod
    def of(cls, columns: dict, index_name: str, remarks: list) -> "Spectrum":
        frame = cls(columns)
        _whole_numbers(frame, ["count"])
        frame.index_name, frame.remarks = index_name, list(remarks)
        return frame

    def _draw(self, **kwargs: Any) -> Any:
        from ._pictures import plot_spectrum
        return plot_spectrum(self, **kwargs)


class Extremes(_Frame):
    """Per size the least and greatest value, how many molecules take each and one of them."""

    @classmethod
    def of(cls, columns: dict, index_name: str, remarks: list) -> "Extremes":
        frame = cls(columns)
        for end in ("min", "max"):
            frame[end] = frame[end].astype("float64")
        _whole_numbers(frame, ["min_count", "max_count"])
        frame.index_name, frame.remarks = index_name, list(remarks)
        return frame

    def _draw(self, **kwargs: Any) -> Any:
        from ._pictures import plot_extremes
        return plot_extremes(self, **kwargs)


class Region(_Frame):
    """The pairs of values two indices take together at one size, and (``hull``) the corners
    of their convex hull."""

    _metadata = ["index_name", "remarks", "index_b_name", "hull"]

    @classmethod
    def of(cls, points: dict, hull: dict, name_a: str, name_b: str) -> "Region":
        frame = cls(points)
        corners = pandas.DataFrame(hull)
        _whole_numbers(frame, ["count"])
        _whole_numbers(corners, ["count"])
        frame.index_name, frame.index_b_name, frame.hull, frame.remarks = name_a, name_b, corners, []
        return frame

    def _draw(self, **kwargs: Any) -> Any:
        from ._pictures import plot_region
        return plot_region(self, **kwargs)


class MoleculeTable(_Frame):
    """The molecules answering a question with every value of the values table; in a notebook
    the first drawings with their values, then the table."""

    _metadata = ["index_name", "remarks", "question"]

    @classmethod
    def of(cls, rows: list, columns: list, question: Any) -> "MoleculeTable":
        frame = cls(rows, columns=columns)
        frame.index_name, frame.remarks, frame.question = "", [], question
        return frame

    def _repr_html_(self) -> str:
        from ._pictures import molecule_grid_html
        return molecule_grid_html(self) + (super()._repr_html_() or "")

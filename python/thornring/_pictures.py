"""Pictures for notebooks: an answer and a list of molecules as HTML with the
window's drawings, and the plots of spectra, extremes and regions in the
window's colours (matplotlib, imported only when a plot is asked for)."""

from __future__ import annotations

import html
import re
from typing import Any, Optional

from . import _thornring as _engine

_STYLE = _engine.plot_style()
#: How many drawings a list shows before its table.
GRID_DRAWINGS = 12


# ---------------------------------------------------------------- HTML

def inline_svg(svg: str) -> str:
    """An SVG document as an element of an HTML page: without its XML declaration."""
    return re.sub(r"^<\?xml[^>]*\?>\s*", "", svg)


def _code(text: str) -> str:
    return f"<code>{html.escape(text)}</code>"


def answer_html(a: Any) -> str:
    """The verdict, the example's drawing, the reasons, the nearest values, the suggestions
    and the count, as the window's evidence strip shows them."""
    colour = {"yes": _STYLE["least"], "no": _STYLE["current"]}.get(a.verdict, _STYLE["uncounted"])
    parts = [f'<div class="thornring-answer">',
             f'<p><b style="color:{colour}">{html.escape(a.text)}</b> {_code(repr(a.question))}</p>']
    if a.example is not None:
        parts.append(f'<div>{inline_svg(a.example.svg())}<br/>{_code(a.example.smiles)}</div>')
    if a.reasons:
        parts.append("<p>Why:</p><ul>" + "".join(f"<li>{html.escape(r)}</li>" for r in a.reasons) + "</ul>")
    if a.nearest:
        items = "".join(f"<li>{html.escape(n.name)} {n.side} the range: {html.escape(n.text)}, "
                        f"{_code(n.molecule.smiles)}</li>" for n in a.nearest)
        parts.append(f"<p>Nearest values:</p><ul>{items}</ul>")
    if a.suggestions:
        items = "".join(f"<li>{html.escape(label)}: {_code(repr(q))}</li>" for label, q in a.suggestions)
        parts.append(f"<p>Questions near it that answer yes:</p><ul>{items}</ul>")
    if a.count is not None:
        parts.append(f"<p>{a.count:,} {'molecule answers' if a.count == 1 else 'molecules answer'} it.</p>")
    elif a.count_refusal is not None:
        parts.append(f"<p>Not counted: {html.escape(a.count_refusal)}</p>")
    return "".join(parts) + "</div>"


def _caption_keys(frame: Any) -> list[str]:
    keys = ["vertices"] + [k for k in frame.question.value_keys if k != "vertices"]
    return [k for k in dict.fromkeys(keys) if k in frame.columns][:4]


def molecule_grid_html(frame: Any) -> str:
    """The first drawings of a list, each with its SMILES and the values the question names."""
    from ._thornring import Molecule
    keys = _caption_keys(frame)
    cells = []
    for _, row in frame.head(GRID_DRAWINGS).iterrows():
        values = "<br/>".join(f"{html.escape(k)} = {html.escape(str(row[k]))}" for k in keys)
        drawing = inline_svg(Molecule(row["smiles"]).svg(200, 150))
        cells.append(f'<div style="display:inline-block;vertical-align:top;margin:4px;text-align:center;'
                     f'font-size:small">{drawing}<br/>{_code(row["smiles"])}<br/>{values}</div>')
    shown = min(len(frame), GRID_DRAWINGS)
    note = f"<p>The first {shown} of {len(frame)} molecules listed:</p>" if len(frame) > shown else ""
    return f'<div class="thornring-list">{note}{"".join(cells)}</div>'


# ---------------------------------------------------------------- plots

def _axes(ax: Optional[Any]) -> Any:
    if ax is not None:
        return ax
    import matplotlib.pyplot as plt
    return plt.subplots(figsize=(7, 4.5))[1]


def _decade(count: int) -> int:
    return len(str(int(count))) - 1


def count_class(count: int) -> int:
    """The window's colour class of a count: by its number of decimal digits."""
    floors = _STYLE["class_floors"]
    decade = _decade(count)
    return max(c for c, floor in enumerate(floors) if decade >= floor)


def _power(exponent: int) -> str:
    return "1" if exponent == 0 else f"$10^{{{exponent}}}$"


def class_name(c: int) -> str:
    floors = _STYLE["class_floors"]
    if c == 0:
        return "under 10 molecules"
    if c + 1 == len(floors):
        return f"{_power(floors[c])} or more"
    return f"{_power(floors[c])} – {_power(floors[c + 1])}"


def _style_axes(ax: Any, x: str, y: str, title: str) -> None:
    ax.set_xlabel(x)
    ax.set_ylabel(y)
    ax.set_title(title)
    ax.grid(True, color="#e0e0e0", linewidth=0.6)
    ax.set_axisbelow(True)
    for side in ("top", "right"):
        ax.spines[side].set_visible(False)


def _by_class(ax: Any, xs: list, ys: list, counts: Optional[list], size: float) -> None:
    """Points coloured by the class of their counts, one legend entry per class present."""
    if counts is None:
        ax.scatter(xs, ys, s=size, color=_STYLE["uncounted"], label="attainable value", linewidths=0)
        return
    classes: dict[int, tuple[list, list]] = {}
    for x, y, n in zip(xs, ys, counts):
        px, py = classes.setdefault(count_class(n), ([], []))
        px.append(x)
        py.append(y)
    for c in sorted(classes):
        ax.scatter(*classes[c], s=size, color=_STYLE["class_colours"][c], label=class_name(c), linewidths=0)


def plot_spectrum(frame: Any, ax: Optional[Any] = None) -> Any:
    """One size with counts: a stick per value as tall as its count. Otherwise every value
    against the number of vertices, coloured by how many molecules share it."""
    ax = _axes(ax)
    counts = list(frame["count"]) if "count" in frame else None
    sizes = sorted(set(frame["vertices"]))
    if counts is not None and len(sizes) == 1:
        ax.vlines(frame["value"], 0, [float(n) for n in counts], color=_STYLE["uncounted"], linewidth=2)
        ax.scatter(frame["value"], [float(n) for n in counts], s=12, color=_STYLE["uncounted"], zorder=3)
        _style_axes(ax, frame.index_name, "molecules", f"{frame.index_name}, {sizes[0]} vertices")
        return ax
    _by_class(ax, list(frame["vertices"]), list(frame["value"]), counts, 14)
    _style_axes(ax, "vertices", frame.index_name, f"Attainable values of the {frame.index_name}")
    if counts is not None:
        ax.legend(title="molecules sharing the value", fontsize="small", title_fontsize="small", frameon=False)
    return ax


def plot_extremes(frame: Any, ax: Optional[Any] = None) -> Any:
    """The least and greatest value against the number of vertices, as the window's two lines."""
    ax = _axes(ax)
    for end, label in (("max", "greatest value"), ("min", "least value")):
        colour = _STYLE["greatest" if end == "max" else "least"]
        ax.plot(frame["vertices"], frame[end], color=colour, linewidth=1.5, marker="o", markersize=3.5, label=label)
    _style_axes(ax, "vertices", frame.index_name, f"Least and greatest {frame.index_name}")
    ax.legend(fontsize="small", frameon=False)
    return ax


def plot_region(frame: Any, ax: Optional[Any] = None) -> Any:
    """The pairs of values coloured by how many molecules take each, the convex hull outlined
    and its corners marked."""
    ax = _axes(ax)
    _by_class(ax, list(frame["value_a"]), list(frame["value_b"]), list(frame["count"]), 16)
    hull = frame.hull
    if len(hull):
        xs, ys = list(hull["value_a"]), list(hull["value_b"])
        ax.plot(xs + xs[:1], ys + ys[:1], color=_STYLE["hull"], linewidth=1.5, label="convex hull")
        ax.scatter(xs, ys, s=40, facecolors="none", edgecolors=_STYLE["hull"], linewidths=1.5, label="corner")
    _style_axes(ax, frame.index_name, frame.index_b_name, f"{frame.index_name} and {frame.index_b_name}")
    ax.legend(fontsize="small", frameon=False)
    return ax

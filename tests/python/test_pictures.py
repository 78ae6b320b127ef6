"""Pictures in a notebook: drawings that are SVG documents showing every
carbon, an answer and a list as HTML, and plots drawing a point per row."""

import xml.etree.ElementTree as ElementTree

import pytest

import thornring
from thornring import _pictures

SVG = "{http://www.w3.org/2000/svg}svg"


def drawn_atoms(svg):
    """The atoms an RDKit drawing draws: each bond's path names the two it joins."""
    atoms = set()
    for element in svg.iter():
        for word in element.get("class", "").split():
            if word.startswith("atom-"):
                atoms.add(int(word.removeprefix("atom-")))
    return atoms


@pytest.mark.parametrize("smiles", ["C1CC1", "CC(C)(C)C1CC(CC(C)C)C1CC", "CCC(C)C1(CC(C)C)CCCCCCCCCCCCCCCC1"])
def test_a_molecules_drawing_is_svg_showing_every_carbon(smiles):
    m = thornring.Molecule(smiles)
    svg = ElementTree.fromstring(m._repr_svg_())
    assert svg.tag == SVG
    assert drawn_atoms(svg) == set(range(m.vertices))


def as_xml(html):
    return ElementTree.fromstring(f"<div>{html}</div>")


ANSWERS = [
    thornring.edge_index("randic", vertices=20, value=9.57, thorns="all"),
    thornring.edge_types(m22=3, m23=2, m13=2, thorns="methyl"),
    thornring.in_range("sombor", vertices=8, min=20, max=22, thorns="methyl"),
]


@pytest.mark.parametrize("q", ANSWERS, ids=str)
def test_an_answers_html_shows_its_record(q):
    a = thornring.answer(q, count=True)
    page = as_xml(a._repr_html_())
    text = "".join(page.itertext())
    assert a.text in text and f"{a.count:,} molecule" in text and "it." in text
    for reason in a.reasons:
        assert reason in text
    for label, suggestion in a.suggestions:
        assert f"{label}: {suggestion!r}" in text
    for n in a.nearest:
        assert n.molecule.smiles in text
    drawings = list(page.iter(SVG))
    if a.example:
        assert len(drawings) == 1 and drawn_atoms(drawings[0]) == set(range(a.example.vertices))
        assert a.example.smiles in text
    else:
        assert drawings == []


def test_a_lists_grid_shows_the_first_drawings_with_their_values():
    pytest.importorskip("pandas")
    q = thornring.in_range("sombor", vertices=9, min=26, max=32, thorns="methyl,ethyl")
    frame = thornring.table(q, limit=None)
    assert len(frame) > _pictures.GRID_DRAWINGS
    page = as_xml(_pictures.molecule_grid_html(frame))
    drawings = list(page.iter(SVG))
    assert len(drawings) == _pictures.GRID_DRAWINGS
    for svg, smiles in zip(drawings, frame["smiles"]):
        assert drawn_atoms(svg) == set(range(thornring.Molecule(smiles).vertices))
    text = "".join(page.itertext())
    for _, row in frame.head(_pictures.GRID_DRAWINGS).iterrows():
        assert row["smiles"] in text and f"sombor = {row['sombor']}" in text
    assert f"first {_pictures.GRID_DRAWINGS} of {len(frame)}" in text
    assert "<table" in frame._repr_html_()  # the table itself follows


@pytest.fixture
def axes():
    matplotlib = pytest.importorskip("matplotlib")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    figure, ax = plt.subplots()
    yield ax
    plt.close(figure)


def points(ax):
    return sum(len(c.get_offsets()) for c in ax.collections if hasattr(c, "get_offsets"))


@pytest.mark.parametrize("arguments", [dict(index="sombor", vertices=range(5, 10), thorns="methyl", counts=True),
                                       dict(index="zagreb", vertices="3..12", thorns="all"),
                                       dict(index="wiener", vertices=range(6, 9), thorns="methyl", counts=True)])
def test_a_spectrum_plots_a_point_per_value_and_size(axes, arguments):
    frame = thornring.spectrum(**arguments)
    assert frame.plot(ax=axes) is axes
    assert points(axes) == len(frame)
    assert axes.get_xlabel() == "vertices" and axes.get_ylabel() == frame.index_name


def test_a_spectrum_of_one_size_plots_a_stick_per_value(axes):
    frame = thornring.spectrum("abc", vertices=9, thorns="methyl", counts=True)
    frame.plot(ax=axes)
    sticks = [c for c in axes.collections if c.__class__.__name__ == "LineCollection"]
    assert len(sticks) == 1 and len(sticks[0].get_segments()) == len(frame)
    assert [s[1][1] for s in sticks[0].get_segments()] == [float(n) for n in frame["count"]]


def test_extremes_plot_two_lines_of_a_point_per_size(axes):
    frame = thornring.extremes("sombor", vertices=range(3, 31), thorns="all")
    frame.plot(ax=axes)
    lines = {line.get_label(): line for line in axes.get_lines()}
    assert list(lines["least value"].get_ydata()) == list(frame["min"])
    assert list(lines["greatest value"].get_xdata()) == list(frame["vertices"])


def test_a_region_plots_its_pairs_and_outlines_its_hull(axes):
    frame = thornring.region("sombor", "abc", vertices=9, thorns="methyl")
    frame.plot(ax=axes)
    hull = [line for line in axes.get_lines() if line.get_label() == "convex hull"][0]
    assert len(hull.get_xdata()) == len(frame.hull) + 1  # closed
    assert points(axes) == len(frame) + len(frame.hull)  # the pairs, then the corners marked


def test_pandas_plots_stay_at_hand(axes):
    frame = thornring.spectrum("sombor", vertices=8, thorns="methyl", counts=True)
    frame.plot(x="value", y="count", ax=axes)
    assert len(axes.get_lines()) == 1

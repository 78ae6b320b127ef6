"""Calls as a notebook makes them, checked by mypy against the stubs (never
run): each call type-checks, and each slip marked below is caught (a marked
line that type-checked would be reported as an unused ignore)."""

from fractions import Fraction

import thornring

q: thornring.Question = thornring.edge_index("randic", vertices=20, value=9.57, thorns="all")
q = thornring.edge_types(m22=3, m13=1, thorns=["methyl", 2])
q = thornring.vertex_degree(n1=2, n2=4, n3=2, n4=0, modified_zagreb_m1="3+16/144")
q = thornring.in_range("sombor", vertices=range(10, 21), min=Fraction(95, 2), max=50)
q = thornring.all_of(q, thornring.in_range("abc", max=14), vertices="10..20", n4="1..", thorns="all",
                     indices=[{"index": "wiener", "max": 300}])
q = thornring.Question.parse("edge-types --m22 3")
a: thornring.Answer = thornring.answer(q, count=True)
verdict: bool | None = a.exists
smiles: str | None = a.example.smiles if a.example else None
for label, suggestion in a.suggestions:
    question: thornring.Question = suggestion
    text: str = label
how_many: int = thornring.count(q)
first: list[str] = [str(s) for s in thornring.molecules(q, limit=3)]
m = thornring.Molecule("CC1CCCCCCCC1")
value: int | float | str = m["randic_true"]
block: str = m.molblock
points: list[tuple[float, float]] = m.coordinates
version: str = thornring.engine_version()
frame = thornring.spectrum("sombor", vertices=8, thorns="methyl", counts=True)
ax = thornring.extremes("sombor", vertices=range(3, 31), thorns="all").plot()
hull = thornring.region("sombor", "abc", vertices=9).hull

thornring.edge_index("zagreb", vertices="5", value=23)  # type: ignore[arg-type]
thornring.edge_types(m22=3.5)  # type: ignore[arg-type]
thornring.edge_types(m55=3)  # type: ignore[call-arg]
thornring.all_of(q, "edge-types --m22 3")  # type: ignore[arg-type]
thornring.answer(q, count="yes")  # type: ignore[arg-type]
thornring.molecules(q, format="sdf")  # type: ignore[arg-type]
thornring.Molecule("C1CC1").smiles = "C"  # type: ignore[misc]

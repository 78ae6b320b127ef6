#pragma once
// One question as the window (or the command line) poses it: which procedure
// answers it and the 16-bit values handed to that procedure.
//
// The legend of the original (Serbian) names, kept by the record, the ported
// procedures and the window's controls; code outside those reads the record
// through the named members below it. What each means:
//   i1 … i8   thorn kind k allowed (1) or forbidden (0)
//   xtype     n1 … n4 prescribed            xn    number of vertices prescribed
//   xzg       Zagreb M1 prescribed          xmod  modified Zagreb M1 prescribed
//   n         number of vertices            izg   Zagreb M1 (zagrebački indeks)
//   imod      modified Zagreb M1 in 1/144   v     number of vertices (edge index)
//   indeks    which edge index: 1 Zagreb, 2 modified Zagreb, 3 Randic
//   br        the index's value (broj), in 1, 1/144 or 1/100 units
//   JeLiVrhovi   "are there vertices?": can counts n1 … n4 make a one-ring skeleton
//   GlavnaVrhovi the main vertex-degree procedure; JeLiIndeks "is there an index?"
//   TestA, TestB, TestC  the edge-type tests
//   DC, GC    floor and ceiling of a quotient; MyMin, MyMax  minimum and maximum
// The window's controls are named by kind and topic (ui/control_table.cpp):
//   C a drop-down list, L a label, O an option button, X a check box, F a frame;
//   then E (edge) or V (vertex family), then the quantity: Zg Zagreb, ModZg
//   modified Zagreb, Randic, NV number of vertices, Types, m23 / N4 a count,
//   T5 thorn kind 5; handlers are the control, "_" and the event (Bttn_Click).

#include <array>
#include <cstdint>

namespace thornring {

enum class QuestionKind { VertexDegree, EdgeTypes, EdgeIndex };

// Number of thorn kinds, in the window's order: methyl, ethyl, propyl,
// isopropyl, butyl, (2-methyl-propyl), (1-methyl-propyl), (1,1-dimethyl-ethyl).
inline constexpr int kThornKinds = 8;

// i1 ... i8: 1 = that thorn kind is allowed, 0 = forbidden, exactly as the
// check box gives it. Kept as integers: the procedures compare with numbers.
struct ThornSet {
  std::int16_t i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0, i7 = 0, i8 = 0;

  // kind is 1 ... 8, in the order above.
  std::int16_t& flag(int kind);
  std::int16_t flag(int kind) const;

  static ThornSet none() { return {}; }
  static ThornSet all() { return {1, 1, 1, 1, 1, 1, 1, 1}; }
  // Bit k-1 of mask allows kind k.
  static ThornSet fromMask(unsigned mask);
  // The same mask from the flags: a kind counts as allowed only when its flag is 1.
  unsigned mask() const;

  friend bool operator==(const ThornSet&, const ThornSet&) = default;
};

// Only the group of fields that belongs to `kind` is meaningful.
struct Question {
  QuestionKind kind = QuestionKind::EdgeTypes;
  ThornSet thorns;

  // VertexDegree: prescribed-flags (0/1), counts, vertices, M1, modified M1 in 1/144.
  std::int16_t xtype = 0, xn = 0, xzg = 0, xmod = 0;
  std::int16_t n1 = 0, n2 = 0, n3 = 0, n4 = 0;
  std::int16_t n = 0, izg = 0, imod = 0;

  // EdgeTypes: numbers of edges joining a vertex of degree i to one of degree j.
  std::int16_t m11 = 0, m12 = 0, m13 = 0, m14 = 0, m22 = 0;
  std::int16_t m23 = 0, m24 = 0, m33 = 0, m34 = 0, m44 = 0;

  // EdgeIndex: 1 Zagreb, 2 modified Zagreb (1/144), 3 Randic (1/100); 0 none chosen.
  std::int16_t indeks = 0, v = 0, br = 0;

  // The same fields by what they mean.
  bool degreeCountsGiven() const { return xtype == 1; }
  bool verticesGiven() const { return xn == 1; }
  bool m1Given() const { return xzg == 1; }
  bool modifiedM1Given() const { return xmod == 1; }
  std::int16_t vertices() const { return n; }
  std::int16_t m1() const { return izg; }
  std::int16_t modifiedM1In144ths() const { return imod; }
  std::int16_t edgeIndexNumber() const { return indeks; }
  std::int16_t edgeIndexVertices() const { return v; }
  std::int16_t edgeIndexValue() const { return br; }  // in the index's units
  void giveDegreeCounts(std::int16_t c1, std::int16_t c2, std::int16_t c3, std::int16_t c4) {
    xtype = 1, n1 = c1, n2 = c2, n3 = c3, n4 = c4;
  }
  void giveVertices(std::int16_t count) { xn = 1, n = count; }
  void giveM1(std::int16_t value) { xzg = 1, izg = value; }
  void giveModifiedM1(std::int16_t in144ths) { xmod = 1, imod = in144ths; }
  void setEdgeIndex(std::int16_t number, std::int16_t vertices, std::int16_t value) {
    indeks = number, v = vertices, br = value;
  }

  friend bool operator==(const Question&, const Question&) = default;
};

}  // namespace thornring

/*
 * Counts words by their letter total in one table, filled by the constructor, and answers the walk
 * queries from its cells. A cell adds up the cells one letter smaller, so the fill runs in
 * increasing index order from the empty word at cell 0. With nothing on the edges, the queries
 * ignore the states they are given. The mirror queries halve what is left, because paired letters
 * count twice.
 */
#include "count/additive_walks.h"

#include <algorithm>
#include <stdexcept>

#include "core/stop_request.h"

namespace thornring {

namespace {

struct LetterClass {
  Value local;
  int count;
  std::size_t offset;  // how far back in the box the letter reaches
};

}  // namespace

AdditiveWalks::AdditiveWalks(const RingModel& model, const Value& bound, double maxWork)
    : model_(model), bound_(bound) {
  for (const auto& row : model.ringEdge)
    for (const Value& edge : row)
      if (edge != Value{}) throw std::logic_error("additive walks need edges that add nothing");
  double cells = 1;
  std::size_t size = 1;
  for (int i = kValueDims - 1; i >= 0; --i) {
    const auto side = static_cast<std::size_t>(std::max(bound.x[static_cast<std::size_t>(i)], 0)) + 1;
    stride_[static_cast<std::size_t>(i)] = size;
    // Tested in floating point before size grows, so a huge box is refused before size can
    // overflow or memory is taken.
    cells *= static_cast<double>(side);
    if (cells * static_cast<double>(model.decorations.size()) > maxWork)
      throw BeyondReach(kBeyondWorkBudget);
    size *= side;
  }
  // The work grows with the length of the numbers too: counted as it goes,
  // in letters times 64-bit words.
  double work = 0;
  std::vector<LetterClass> classes;
  for (const Decoration& d : model.decorations) {
    auto same = std::find_if(classes.begin(), classes.end(), [&](const LetterClass& c) { return c.local == d.local; });
    if (same == classes.end())
      classes.push_back({d.local, 1, place(d.local)});
    else
      ++same->count;
  }
  for (const LetterClass& c : classes) sameLetters_.push_back({c.local, c.count});
  words_.assign(size, BigCount(0));
  words_[0] = 1;
  Value at;  // the coordinates of cell `index`, advanced like an odometer
  for (std::size_t index = 1; index < size; ++index) {
    for (int i = kValueDims - 1; i >= 0; --i) {
      auto& c = at.x[static_cast<std::size_t>(i)];
      if (c < bound_.x[static_cast<std::size_t>(i)]) {
        ++c;
        break;
      }
      c = 0;
    }
    BigCount& cell = words_[index];
    // place() is linear, so the cell of at - c.local lies c.offset back. The test drops a letter
    // larger than the cell in some coordinate, whose offset would lead to an unrelated cell.
    for (const LetterClass& c : classes)
      if ((at - c.local).nonNegative()) cell += c.count * words_[index - c.offset];
    work += static_cast<double>(classes.size() * (cell.backend().size() + 1));
    if (work > maxWork) throw BeyondReach(kBeyondWorkBudget);
    throwIfStopRequested();
  }
}

bool AdditiveWalks::inBox(const Value& v) const {
  for (int i = 0; i < kValueDims; ++i)
    if (v.x[static_cast<std::size_t>(i)] < 0 || v.x[static_cast<std::size_t>(i)] > bound_.x[static_cast<std::size_t>(i)])
      return false;
  return true;
}

std::size_t AdditiveWalks::place(const Value& v) const {
  std::size_t index = 0;
  for (int i = 0; i < kValueDims; ++i)
    index += stride_[static_cast<std::size_t>(i)] * static_cast<std::size_t>(v.x[static_cast<std::size_t>(i)]);
  return index;
}

const BigCount& AdditiveWalks::words(const Value& total) const {
  // Static because words() returns a reference, which must outlive the call.
  static const BigCount kZero = 0;
  return inBox(total) ? words_[place(total)] : kZero;
}

BigCount AdditiveWalks::closing(int, int, const Value& rest) const { return words(rest); }

BigCount AdditiveWalks::mirrorEnd(int, const Value& rest) const {
  return rest.divisibleBy(2) ? words(rest.dividedBy(2)) : BigCount(0);
}

BigCount AdditiveWalks::singleEnd(int, const Value& rest) const {
  BigCount sum = 0;
  // The letter z counts once and the others in equal pairs: with 7 left and a z of 3, the pairs
  // add 4, so one side is a word for 2.
  for (const SameLetters& z : sameLetters_) {
    const Value doubled = rest - z.local;
    if (doubled.nonNegative() && doubled.divisibleBy(2)) sum += z.count * words(doubled.dividedBy(2));
  }
  return sum;
}

}  // namespace thornring

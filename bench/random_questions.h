/*
 * Each line is put together as plain text from one seeded generator, which also draws the line's
 * thorn list. Within one build, the same seed gives the same batch, and a shorter batch is the
 * beginning of a longer one.
 */
#pragma once
// Random batches of questions from the window's ranges, as a scan sends them:
// mostly edge-index questions, some of the other kinds and a bad line now and
// then.

#include <random>
#include <string>

namespace thornring::bench {

inline std::string randomThornList(std::mt19937& random) {
  const unsigned mask = std::uniform_int_distribution<unsigned>(0, 255)(random);
  std::string list;
  // Bit kind - 1 of the mask stands for that kind: mask 5 gives "1,3", and mask 0 leaves the list
  // empty and becomes "none".
  for (int kind = 1; kind <= 8; ++kind)
    if ((mask >> (kind - 1)) & 1u) list += (list.empty() ? "" : ",") + std::to_string(kind);
  return list.empty() ? "none" : list;
}

inline std::string randomBatch(int lines, unsigned seed) {
  std::mt19937 random(seed);
  const auto pick = [&random](int low, int high) {
    return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
  };
  std::string batch;
  // The cast needs lines to be zero or more; 72 characters a line is only room set aside, and
  // longer text still fits.
  batch.reserve(static_cast<std::size_t>(lines) * 72);
  for (int i = 0; i < lines; ++i) {
    const int choice = std::uniform_int_distribution<int>(0, 99)(random);
    if (choice < 5)
      batch += "edge-types --m12 " + pick(0, 20) + " --m22 " + pick(0, 30) + " --m23 " + pick(0, 20);
    else if (choice < 10)
      batch += "vertex-degree --vertices " + pick(0, 100) + " --zagreb-m1 " + pick(0, 1600);
    else if (choice < 11)
      batch += "edge-index --index zagreb --vertices x" + pick(0, 100) + " --value 1";
    else if (choice < 50)
      batch += "edge-index --index zagreb --vertices " + pick(0, 100) + " --value " + pick(0, 1600);
    else if (choice < 75)
      batch += "edge-index --index modified-zagreb --vertices " + pick(0, 100) + " --value " +
               pick(0, 50) + "+" + pick(0, 143) + "/144";
    else
      batch += "edge-index --index randic --vertices " + pick(0, 100) + " --value " + pick(0, 71) +
               "." + pick(10, 99);
    batch += " --thorns " + randomThornList(random) + "\n";
  }
  return batch;
}

}  // namespace thornring::bench

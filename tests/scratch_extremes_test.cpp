/*
 * Compares the table of least and greatest index values with brute force. One test enumerates each
 * molecule of up to 11 vertices, groups the exact index values by vertex count, and expects the
 * table to hold the same two ends with the same number of molecules at each. The other builds a
 * table up to 101 vertices and prints the seconds taken with the ends at 100 vertices; it asserts
 * nothing.
 */
#include <gtest/gtest.h>
#include <map>
#include "count/index_extremes.h"
#include "tests/molecule_enumeration.h"
using namespace thornring;
TEST(X, Extremes) {
  for (const char* word : {"zagreb","sombor","abc","harmonic","randic-exact","forgotten"}) {
    // Each bit allows one thorn kind: 0 leaves bare rings, 0x13 sets bits 0, 1 and 4, and 0xFF
    // sets all eight.
    for (unsigned mask : {0u, 1u, 0x13u, 0xFFu}) {
      const DegreeIndex index = presetIndex(word);
      const IndexLetters letters = indexLetters(index, mask);
      const IndexExtremes ext(letters, 11);
      std::map<int, std::vector<RadicalSum>> byV;
      testing_oracle::forEachMolecule(ThornSet::fromMask(mask), 11, [&](const Molecule& m){ auto inv=m.invariants(); byV[inv.vertices].push_back(indexValue(index, inv)); });
      for (int v = 3; v <= 11; ++v) {
        SCOPED_TRACE(std::string(word)+" mask "+std::to_string(mask)+" v "+std::to_string(v));
        auto& vals = byV[v];
        const ExtremeValue& lo = ext.at(Extreme::Least, v), &hi = ext.at(Extreme::Greatest, v);
        ASSERT_EQ(lo.exists, !vals.empty());
        if (vals.empty()) continue;
        RadicalSum mn = vals[0], mx = vals[0];
        for (auto& x: vals){ if (compare(x,mn)<0) mn=x; if (compare(x,mx)>0) mx=x; }
        // Equal values are separate molecules, so ties count; if a size has one value only, both
        // counts equal vals.size().
        int cmn=0,cmx=0; for(auto&x:vals){cmn+= x==mn; cmx+= x==mx;}
        // The table holds coded values, so they are decoded before the exact comparison.
        EXPECT_EQ(letters.coding.decoded(lo.value), mn);
        EXPECT_EQ(letters.coding.decoded(hi.value), mx);
        EXPECT_EQ(lo.molecules, cmn);
        EXPECT_EQ(hi.molecules, cmx);
      }
    }
  }
}
#include <chrono>
TEST(X, Timing) {
  for (const char* word : {"zagreb","sombor","abc","geometric-arithmetic"}) {
    auto t0 = std::chrono::steady_clock::now();
    const IndexLetters letters = indexLetters(presetIndex(word), 0xFF);
    const IndexExtremes ext(letters, 101);
    // Taken before the printing, so decoding and formatting stay out of the time.
    auto t1 = std::chrono::steady_clock::now();
    printf("%s: %.3f s; v=100 min %s (%s molecules) max %s (%s)\n", word, std::chrono::duration<double>(t1-t0).count(),
      letters.coding.decoded(ext.at(Extreme::Least,100).value).decimal(6).c_str(), ext.at(Extreme::Least,100).molecules.str().c_str(),
      letters.coding.decoded(ext.at(Extreme::Greatest,100).value).decimal(6).c_str(), ext.at(Extreme::Greatest,100).molecules.str().c_str());
  }
}

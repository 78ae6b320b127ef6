// The command line's words for any degree-based index: the table, range
// questions (answer, why, example, count, list), extremes and spectra, and
// the messages for words it cannot take.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/ask.h"
#include "expect_answers.h"

namespace thornring::cli {
namespace {

// Bounds are held against the exact value, not the printed one. Cyclopentane's Sombor index is 5√8
// = 14.1421356..., so a maximum of 14.142136 lets it in and 14.142135 does not. One bound may be
// left out, index names may be written with a capital, and a bound may be a mixed fraction:
// cyclobutane's modified Zagreb index is 4/4, that is 1+0/144.
TEST(AskIndex, RangeQuestions) {
  // The ten weights of the custom index are all 1 but the first, so the sum counts the bonds, and
  // one ring with six vertices has six. A why names the nearest value on each side and offers a
  // question that does hold. For an irrational value it puts a narrow range round it, 28.28427 to
  // 28.284272 for 20√2 = 28.2842712...; for a rational one it repeats the exact value at both
  // ends, 32/15 or 2.3.
  expectAnswers({
      {"range --index abc --vertices 7 --min 4.9 --max 5 --thorns all", LineStatus::Answered, "Yes, there is."},
      {"range --index sombor --vertices 10 --min 20 --max 20.1 --thorns methyl", LineStatus::Answered, "No, there is not"},
      {"range --index sombor --vertices 5 --min 17 --thorns methyl", LineStatus::Answered, "Yes, there is."},
      {"range --index Sombor --vertices 5 --max 14.142136 --thorns methyl", LineStatus::Answered, "Yes, there is."},
      {"range --index sombor --vertices 5 --max 14.142135 --thorns methyl", LineStatus::Answered, "No, there is not"},
      {"range --index modified-zagreb --vertices 4 --min 1+0/144 --max 1+0/144 --thorns methyl", LineStatus::Answered,
       "Yes, there is."},
      {"range --index general-randic --alpha 1/2 --vertices 4 --min 0 --max 100", LineStatus::Answered, "Yes, there is."},
      {"range --weights 0,1,1,1,1,1,1,1,1,1 --vertices 6 --min 6 --max 6 --thorns all", LineStatus::Answered,
       "Yes, there is."},
      {"example range --index abc --vertices 7 --min 4.9 --max 5 --thorns all", LineStatus::Answered, "CCC1(CC)CC1"},
      {"example range --index sombor --vertices 10 --min 20 --max 20.1 --thorns methyl", LineStatus::Answered, "none"},
      {"count range --index abc --vertices 7 --min 4.9 --max 5 --thorns all", LineStatus::Answered, "6"},
      {"list range --index abc --vertices 7 --min 4.9 --max 5 --thorns all --limit 2", LineStatus::Answered,
       "C1CCCCCC1\nCCC1CCCC1"},
      {"why range --index sombor --vertices 10 --min 20 --max 20.1 --thorns methyl", LineStatus::Answered,
       "No, there is not\n"
       "reason: with 10 vertices and Methyl-thorn allowed, no molecule has a Sombor index from 20 to 20.1\n"
       "reason: the nearest attainable Sombor index value is 28.284271 above; none below is attainable\n"
       "nearest: above 28.284271 C1CCCCCCCCC1\n"
       "try: range --index sombor --vertices 10 --min 28.28427 --max 28.284272 --thorns methyl"},
      {"why range --index harmonic --vertices 5 --min 2.2 --max 2.25 --thorns methyl", LineStatus::Answered,
       "No, there is not\n"
       "reason: with 5 vertices and Methyl-thorn allowed, no molecule has a harmonic index from 2.2 to 2.25\n"
       "reason: the nearest attainable harmonic index values are 2.133333 (32/15) below and 2.300000 (23/10) above\n"
       "nearest: below 2.133333 (32/15) CC1CC1C\n"
       "nearest: above 2.300000 (23/10) CC1CCC1\n"
       "try: range --index harmonic --vertices 5 --min 32/15 --max 32/15 --thorns methyl\n"
       "try: range --index harmonic --vertices 5 --min 2.3 --max 2.3 --thorns methyl"},
  });
}

// The extremes by hand, for methyls and the Sombor index: three vertices give 3√8 = 8.485281, four
// at most √10 + 2√13 + √8 = 13.201807, and five at most 2√17 + 2√20 + √8 = 20.018910 with both
// methyls on one carbon.
TEST(AskIndex, ExtremesAndSpectra) {
  // A bond with an end of degree 2 adds √(1/2) to the abc index whatever its other end is. That is
  // why the least value at five vertices, 5 · 0.7071 = 3.536, belongs to two molecules,
  // cyclopentane and ethylcyclopropane, and the one at six vertices to three. The counted spectrum
  // writes the fraction beside the decimals as text but drops it in CSV. For Zagreb, neighbouring
  // whole values are joined into a run, 27-28.
  expectAnswers({
      {"extremes --index sombor --vertices 3..5 --thorns methyl", LineStatus::Answered,
       "v=3: least 8.485281 (1 molecule, C1CC1); greatest 8.485281 (1 molecule, C1CC1)\n"
       "v=4: least 11.313708 (1 molecule, C1CCC1); greatest 13.201807 (1 molecule, CC1CC1)\n"
       "v=5: least 14.142136 (1 molecule, C1CCCC1); greatest 20.018910 (1 molecule, CC1(C)CC1)"},
      {"extremes --index abc --vertices 5..6 --thorns all --format csv --digits 3", LineStatus::Answered,
       "vertices,min,min_count,min_smiles,max,max_count,max_smiles\n5,3.536,2,CCC1CC1,3.853,1,CC1(C)CC1\n"
       "6,4.243,3,CCCC1CC1,4.608,1,CC1CC1(C)C"},
      {"list extremes --index sombor --vertices 8 --thorns all --which max", LineStatus::Answered, "CC1C(C)(C)C1(C)C"},
      {"spectrum --index sombor --vertices 5 --thorns methyl", LineStatus::Answered,
       "v=5: 14.142136, 16.030234, 17.778299, 20.018910"},
      {"spectrum --index harmonic --vertices 5 --thorns methyl --counts", LineStatus::Answered,
       "1.966667 (59/30)\t1\n2.133333 (32/15)\t1\n2.300000 (23/10)\t1\n2.500000 (5/2)\t1"},
      {"spectrum --index harmonic --vertices 5 --thorns methyl --counts --format csv", LineStatus::Answered,
       "vertices,value,count\n5,1.966667,1\n5,2.133333,1\n5,2.300000,1\n5,2.500000,1"},
      // The window's five keep their own spectrum.
      {"spectrum --index zagreb --vertices 5 --thorns methyl", LineStatus::Answered, "v=5: 20, 23, 27-28"},
  });
}

// The distance-based indices on the command line. By hand: the seven molecules
// of six carbons with methyls have Wiener indices 26 (three), 27 (three) and
// 28 (one); 1,1,2-triethylcyclopropane's Mostar index is 3 · (5 + 7) for the
// ethyls' bonds and |5 − 3| + |3 − 1| + |1 − 5| for the ring's.
TEST(AskIndex, DistanceBasedQuestions) {
  // Four molecules of five carbons give two Harary values: pairs at distances 1 and 2 only make 5
  // + 5/2 = 15/2, and one pair at distance 3 makes 5 + 4/2 + 1/3 = 22/3. With all thorns,
  // molecules are measured up to 20 vertices. Beyond that a spectrum or a count has no answer,
  // while a CSV of extremes is still answered, with a line starting with # for the sizes not
  // reached. The Wiener bound needs no measuring: at 30 vertices 30² − 60 = 840 is already far
  // above 20.
  expectAnswers({
      {"spectrum --index wiener --vertices 6 --thorns methyl --counts", LineStatus::Answered, "26\t3\n27\t3\n28\t1"},
      {"count range --index wiener --vertices 6 --min 27 --thorns methyl", LineStatus::Answered, "4"},
      {"spectrum --index harary --vertices 5 --thorns methyl", LineStatus::Answered, "v=5: 22/3 = 7.333333, 15/2 = 7.500000"},
      {"extremes --index wiener --vertices 6 --thorns none", LineStatus::Answered,
       "v=6: least 27 (1 molecule, C1CCCCC1); greatest 27 (1 molecule, C1CCCCC1)"},
      {"list extremes --index szeged --vertices 6 --thorns methyl --which max", LineStatus::Answered, "C1CCCCC1"},
      // 1,1-dimethylcyclopropane: W 3 + 2·5 + 2 = 15, Randic 2/2 + 2/√8 + 1/2.
      {"region --index wiener --index randic-exact --vertices 5 --thorns methyl --hull", LineStatus::Answered,
       "15\t2.207107\t1\tCC1(C)CC1\n16\t2.304530\t1\tCC1CC1C\n16\t2.393847\t1\tCC1CCC1\n15\t2.500000\t1\tC1CCCC1"},
      {"why range --index wiener --vertices 6 --min 29 --thorns methyl", LineStatus::Answered,
       "No, there is not\nreason: every molecule of 6 vertices with these thorns was measured: none meets every "
       "condition\nnearest: below 28 CC1CC(C)C1\ntry: range --index wiener --vertices 6 --min 28 --thorns methyl"},
      {"why range --index wiener --vertices 30..40 --min 10 --max 20 --thorns all", LineStatus::Answered,
       "No, there is not\nreason: at 30 … 40 vertices no molecule has the Wiener index in 10 … 20: it lies between "
       "v² − 2v (the bonds at distance 1, all other pairs at least 2) and (v³ − v)/6 (the path's)"},
      {"all-of --vertices 12..14 --n4 1 --index mostar --min 60 --thorns methyl,tert-butyl", LineStatus::Answered,
       "Yes, there is."},
      {"extremes --index mostar --vertices 9..10 --thorns ethyl --format csv", LineStatus::Answered,
       "vertices,min,min_count,min_smiles,max,max_count,max_smiles\n"
       "9,0,1,C1CCCCCCCC1,44,1,CCC1CC1(CC)CC\n10,0,1,C1CCCCCCCCC1,58,1,CCC1CCC1(CC)CC"},
      {"extremes --index mostar --vertices 21..22 --thorns all --format csv", LineStatus::Answered,
       "vertices,min,min_count,min_smiles,max,max_count,max_smiles\n"
       "# from 21 vertices on: beyond reach: every molecule is measured only up to 20 vertices with these thorns (at "
       "most 1,000,000 molecules a size)"},
      // The Wiener index's extremes are proved at every size, beyond the measuring too.
      {"extremes --index wiener --vertices 60 --thorns methyl --format csv", LineStatus::Answered,
       "vertices,min,min_count,min_smiles,max,max_count,max_smiles\n"
       "60,11360,1,CC1(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)"
       "(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C1(C)C,27000,1,C1CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC1"},
      {"why range --index wiener --vertices 50 --min 5000 --max 5100 --thorns all", LineStatus::Answered,
       "No, there is not\nreason: at 50 vertices the least and greatest Wiener index (each proved by a search over the "
       "masses round the ring) leave no molecule meeting every condition"},
      {"spectrum --index wiener --vertices 21 --thorns all", LineStatus::NoAnswer,
       "error: the values at 21 vertices are beyond reach: every molecule is measured only up to 20 vertices with "
       "these thorns (at most 1,000,000 molecules a size)"},
      {"count range --index wiener --vertices 20..22 --min 0 --thorns all", LineStatus::NoAnswer,
       "error: not counted: every molecule is measured only up to 20 vertices with these thorns (at most 1,000,000 "
       "molecules a size); this question reaches 21 vertices: ask about at most 20 vertices"},
      {"range --index balaban-j --vertices 8 --alpha 2 --min 1", LineStatus::BadInput,
       "error: --alpha: goes with --index general-randic, not with balaban-j"},
      {"all-of --index wiener --value 26 --min 3 --vertices 6", LineStatus::BadInput,
       "error: --value: goes without --min and --max"},
      {"range --index wiener --vertices 6 --min 30 --max 29", LineStatus::BadInput,
       "error: --max: 29 is below --min 30: the range holds no value"},
      {"all-of --index wiener --min 30 --max 29", LineStatus::BadInput,
       "error: --max: is below --min for --index wiener: the range holds no value"},
  });
}

// Zagreb with methyls: the bare ring's 4 a bond is least; greatest, a ring
// of v/3 vertices carrying two methyls each (16 a ring bond, 4 a methyl).
TEST(AskIndex, ExtremesAsFormulas) {
  // The greatest values can be checked at the small sizes. With v = 9, three ring bonds of 16 and
  // six methyl bonds of 4 make 72 = 8v. With v = 7, methyls 2, 2 and 0 round a ring of three give
  // 16 + 8 + 8 + 4 · 4 = 48 = 8v − 8, and with v = 8, methyls 2, 2 and 1 give 59 = 8v − 5. The
  // least line needs two sizes to fit and two more to check, so the three sizes 3 … 5 are too few
  // for a formula.
  expectAnswers({
      {"extremes --index zagreb --vertices 3..20 --thorns methyl --formula", LineStatus::Answered,
       "least: period 1, degree 1; fitted on v = 3 … 4, checked at every size v = 3 … 20\n"
       "least v = 3 … 20: 4v; ring of v\n"
       "greatest: period 3, degree 1; fitted on v = 7 … 12, checked at every size v = 7 … 20; v = 3 … 6 follow no "
       "such formula\n"
       "greatest v ≡ 0 (mod 3), v = 9 … 18: 8v; ring of v/3 with 2v/3 methyls\n"
       "greatest v ≡ 1 (mod 3), v = 7 … 19: 8v − 8; ring of (v + 2)/3 with (2v − 2)/3 methyls\n"
       "greatest v ≡ 2 (mod 3), v = 8 … 20: 8v − 5; ring of (v + 1)/3 with (2v − 1)/3 methyls"},
      {"extremes --index zagreb --vertices 3..5 --formula", LineStatus::Answered,
       "least: no formula of period ≤ 12 and degree ≤ 3 fits v = 3 … 5 with two sizes of each residue checked beyond "
       "those it is fitted on\n"
       "greatest: no formula of period ≤ 12 and degree ≤ 3 fits v = 3 … 5 with two sizes of each residue checked "
       "beyond those it is fitted on"},
      {"extremes --index wiener --vertices 3..20 --formula", LineStatus::BadInput,
       "error: --formula: takes a degree-based index; wiener is distance-based"},
      {"extremes --index zagreb --vertices 3..20 --formula --format csv", LineStatus::BadInput,
       "error: --formula: is written as text only"},
      {"extremes --index zagreb --vertices 3..20 --formula --formula", LineStatus::BadInput,
       "error: --formula: given more than once"},
  });
}

// Each message names the option at fault and, where it can, what to write in its place. An
// exponent is required with general-randic and refused with any other index, --index and --weights
// exclude each other, and a range question needs at least one bound.
TEST(AskIndex, WordsItCannotTake) {
  // The augmented-zagreb row is here because it must be taken: its term divides by di + dj − 2,
  // which is 0 for a bond between two vertices of degree 1, and that must not keep the index from
  // being used. A comma in 1,5 is refused as a decimal sign instead of being read as two numbers.
  expectAnswers({
      {"range --index general-randic --vertices 5 --min 1 --max 2", LineStatus::BadInput,
       "error: --alpha: general-randic needs --alpha A"},
      {"range --index sombor --alpha 2 --vertices 5 --min 1", LineStatus::BadInput,
       "error: --alpha: only general-randic takes an exponent"},
      {"range --weights 1,2,3 --vertices 5 --min 1", LineStatus::BadInput,
       "error: --weights: '1,2,3' is not ten numbers w11,w12,w13,w14,w22,w23,w24,w33,w34,w44"},
      {"range --index sombor --weights 0,0,0,0,0,0,0,0,0,0 --vertices 5 --min 1", LineStatus::BadInput,
       "error: --weights: give --index or --weights, not both"},
      {"range --index sombor --vertices 5 --min 3 --max 2", LineStatus::BadInput,
       "error: --max: 2 is below --min 3: the range holds no value"},
      {"range --index sombor --vertices 5", LineStatus::BadInput, "error: range: give --min A, --max B or both"},
      {"range --index sombor --vertices 5 --min 1,5", LineStatus::BadInput,
       "error: --min: '1,5' is not a number (write 3, -2, 5/7 or 0.125; a decimal point, not a comma)"},
      {"range --index sombor --vertices 102 --min 1", LineStatus::BadInput, "error: --vertices: 102 is out of range 3 … 101"},
      {"range --index augmented-zagreb --vertices 5 --min 1", LineStatus::Answered, "Yes, there is."},
      {"spectrum --index sombor --thorns all", LineStatus::BadInput,
       "error: --vertices is required for the Sombor index (one number of vertices at a time)"},
      {"extremes --index sombor --vertices 9..4", LineStatus::BadInput,
       "error: --vertices: '9..4' goes down: write the smaller number first"},
      {"list extremes --index sombor --vertices 5 --which middle", LineStatus::BadInput,
       "error: --which: unknown end 'middle' (use min or max)"},
      {"indices extra", LineStatus::BadInput, "error: indices takes no words after it"},
  });
}

// all-of's counts and M1 are whole numbers from 0, refused as --vertices is;
// modified M1 is never below 0.
TEST(AskIndex, JointQuantitiesAreTakenAsTheirOwnKind) {
  // The kind of quantity decides the message: a negative count is not a whole number, while a
  // negative modified M1 is a number below 0. In a range the end at fault is quoted alone, so
  // -5..-1 names -5. Either end may be left open, and modified M1 takes decimals and mixed
  // fractions: cyclopentane's is 5/4, which lies both in 0.5..1.5 and below 2+5/144.
  expectAnswers({
      {"all-of --vertices -1", LineStatus::BadInput, "error: --vertices: '-1' is not a whole number"},
      {"all-of --n1 -5..-1", LineStatus::BadInput, "error: --n1: '-5' is not a whole number"},
      {"all-of --n1 1/2", LineStatus::BadInput, "error: --n1: '1/2' is not a whole number"},
      {"all-of --m22 ..2.5", LineStatus::BadInput, "error: --m22: '2.5' is not a whole number"},
      {"all-of --n1 300", LineStatus::BadInput, "error: --n1: 300 is out of range 0 … 250"},
      {"all-of --zagreb-m1 24.5", LineStatus::BadInput, "error: --zagreb-m1: '24.5' is not a whole number"},
      {"all-of --modified-zagreb-m1 -1..2", LineStatus::BadInput, "error: --modified-zagreb-m1: '-1' is below 0"},
      {"all-of --n1 2.. --vertices 6 --thorns methyl", LineStatus::Answered, "Yes, there is."},
      {"all-of --vertices 5 --modified-zagreb-m1 ..2+5/144 --thorns methyl", LineStatus::Answered, "Yes, there is."},
      {"all-of --vertices 5 --modified-zagreb-m1 0.5..1.5 --thorns methyl", LineStatus::Answered, "Yes, there is."},
  });
}

// Numbers at the edge of what the counting tables and exact powers hold:
// taken up to the edge, refused beyond it with the option and the limit.
TEST(AskIndex, NumbersUpToTheirLimits) {
  // The same ending closes each message about a weight or a common denominator that is too large,
  // so the limit is spelled once for the three cases.
  const std::string beyond = " is beyond the 2^40 - 1 = 1099511627775 the counting tables take";
  // With exponent 10 the weight of a 4-4 bond is 16^10 = 2^40, one above the limit, while 9 gives
  // 2^36. Negative exponents are limited by the weights' common denominator: 144^5 still fits, and
  // 144^6 = 8916100448256 does not. The exponent 0.123 is 123/1000, within both limits on its
  // fraction, but 0.1234567 needs 1234567/10000000. A bound with 18 digits is taken and simply
  // finds no molecule; one with 19 is refused before any search.
  expectAnswers({
      {"range --index general-randic --alpha 9 --vertices 5 --min 1 --thorns methyl", LineStatus::Answered,
       "Yes, there is."},
      {"range --index general-randic --alpha -5 --vertices 5 --min 0 --thorns methyl", LineStatus::Answered,
       "Yes, there is."},
      {"range --index general-randic --alpha 0.123 --vertices 5 --min 0 --thorns methyl", LineStatus::Answered,
       "Yes, there is."},
      {"range --weights 0,1099511627775,1,1,1,1,1,1,1,1 --vertices 5 --min 1 --thorns methyl", LineStatus::Answered,
       "Yes, there is."},
      {"range --index zagreb --vertices 5 --min 123456789012345678 --thorns methyl", LineStatus::Answered,
       "No, there is not"},
      {"range --index general-randic --alpha 10 --vertices 5 --min 1", LineStatus::BadInput,
       "error: --alpha: 10: the weight w44 = 1099511627776" + beyond},
      {"range --index general-randic --alpha -6 --vertices 5 --min 1", LineStatus::BadInput,
       "error: --alpha: -6: the weights' common denominator 8916100448256" + beyond},
      {"range --index general-randic --alpha 0.1234567 --vertices 5 --min 1", LineStatus::BadInput,
       "error: --alpha: 1234567/10000000 (in lowest terms) has a numerator beyond 1000 or a denominator beyond "
       "1000000, the most the exact powers take (a third is 1/3, not 0.3333)"},
      {"range --weights 0,2000000000000,1,1,1,1,1,1,1,1 --vertices 5 --min 1", LineStatus::BadInput,
       "error: --weights: 0,2000000000000,1,1,1,1,1,1,1,1: the weight w12 = 2000000000000" + beyond},
      {"range --index zagreb --vertices 5 --min 1234567890123456789", LineStatus::BadInput,
       "error: --min: '1234567890123456789' has more than 18 digits in a row; at most 18 are taken before the "
       "point, after it, and on each side of a fraction's /"},
      {"range --weights 0,1,1,1,1,1,1,1,1,1/1234567890123456789 --vertices 5 --min 1", LineStatus::BadInput,
       "error: --weights: '1/1234567890123456789' has more than 18 digits in a row; at most 18 are taken before the "
       "point, after it, and on each side of a fraction's /"},
  });
}

// All conditions must hold for one and the same molecule. A molecule with one ring has n1 = n3 + 2
// · n4, so n3 = 2 and n4 = 2 ask for six methyls; with at least four ring vertices that makes ten,
// and nine cannot do it. Loosening either condition by one brings an answer, and the two try lines
// each change one condition and keep the other.
TEST(AskIndex, JointQuestionsAndRegions) {
  // The count and the list of the same question have to agree, here 3 and three SMILES. With
  // --hull the points come in order round the hull, starting at the smallest first value, so
  // 17.778299 stands before 16.030234; without it they are sorted by the first value. Here --value
  // belongs to the --index before it and is refused without one. In the last case the unprintable
  // bytes of the option are written as escapes, and its value counts as missing because another
  // option follows.
  expectAnswers({
      {"all-of --vertices 20 --n4 2 --index randic-exact --min 9.4 --max 9.6 --index abc --max 14 --thorns all",
       LineStatus::Answered, "Yes, there is."},
      {"all-of --n1 2 --n2 5 --n3 2 --thorns methyl", LineStatus::Answered, "Yes, there is."},
      {"count all-of --vertices 6 --n1 2 --thorns methyl", LineStatus::Answered, "3"},
      {"list all-of --vertices 6 --n1 2 --thorns methyl", LineStatus::Answered, "CC1(C)CCC1\nCC1CCC1C\nCC1CC(C)C1"},
      {"example all-of --vertices 9..10 --m13 4 --thorns methyl", LineStatus::Answered, "CC1CC(C)C(C)C1C"},
      {"why all-of --vertices 9 --n3 2 --n4 2 --thorns methyl", LineStatus::Answered,
       "No, there is not\n"
       "reason: with 9 vertices and Methyl-thorn allowed, no molecule has n3 = 2 and n4 = 2 together\n"
       "reason: the nearest attainable n3 value with the other conditions met is 1 below; none above is attainable\n"
       "reason: the nearest attainable n4 value with the other conditions met is 1 below; none above is attainable\n"
       "nearest: n3 below 1 CC1CC(C)(C)C1(C)C\n"
       "nearest: n4 below 1 CC1CCC(C)(C)C1C\n"
       "try: all-of --vertices 9 --n3 1 --n4 2 --thorns methyl\n"
       "try: all-of --vertices 9 --n3 2 --n4 1 --thorns methyl"},
      {"region --index sombor --index abc --vertices 5 --thorns methyl --hull", LineStatus::Answered,
       "14.142136\t3.535534\t1\tC1CCCC1\n17.778299\t3.713873\t1\tCC1CC1C\n"
       "20.018910\t3.853371\t1\tCC1(C)CC1\n16.030234\t3.644924\t1\tCC1CCC1"},
      {"region --index sombor --index abc --vertices 5 --thorns methyl --format csv --digits 2", LineStatus::Answered,
       "value_a,value_b,count,smiles\n14.14,3.54,1,C1CCCC1\n16.03,3.64,1,CC1CCC1\n17.78,3.71,1,CC1CC1C\n"
       "20.02,3.85,1,CC1(C)CC1"},
      {"region --index harmonic --index first-zagreb --vertices 5 --thorns methyl --counts", LineStatus::Answered,
       "1.966667 (59/30)\t26\t1\n2.133333 (32/15)\t24\t1\n2.300000 (23/10)\t22\t1\n2.500000 (5/2)\t20\t1"},
      {"all-of --index sombor --vertices 5", LineStatus::BadInput,
       "error: --index sombor: needs --value X, or --min A and/or --max B"},
      {"all-of --value 3", LineStatus::BadInput, "error: --value: belongs to an --index given before it"},
      {"all-of --n5 3", LineStatus::BadInput, "error: unknown option '--n5' for all-of"},
      {"all-of --n1 3 --n1 4", LineStatus::BadInput, "error: --n1: given more than once"},
      {"all-of --n1 4..3", LineStatus::BadInput, "error: --n1: '4..3' goes down: write the smaller number first"},
      {"all-of --n1 ..", LineStatus::BadInput, "error: --n1: '..' gives neither end of the range"},
      {"region --index sombor --vertices 5", LineStatus::BadInput,
       "error: region takes two indices: --index A --index B (or --weights)"},
      {"region --index sombor --\xA4\x01 --vertices 5", LineStatus::BadInput,
       "error: --\\xA4\\x01: a value is missing before '--vertices'"},
  });
}

// The table is checked by pieces rather than as a whole, so a new index or a wider column for the
// degree-based ones does not break this test.
TEST(AskIndex, TheTableOfIndices) {
  const LineResult result = answerLine("indices");
  EXPECT_EQ(result.status, LineStatus::Answered);
  for (const char* word : {"zagreb ", "modified-zagreb", "randic ", "randic-exact", "general-randic --alpha A", "first-zagreb",
                           "forgotten", "harmonic", "sum-connectivity", "geometric-arithmetic", "abc", "augmented-zagreb",
                           "sombor", "inverse-sum-indeg", "symmetric-division-deg", "--weights"})
    EXPECT_NE(result.text.find(word), std::string::npos) << word;
  // The formula shown for the Sombor index, the root of the summed squares of a bond's two end
  // degrees.
  EXPECT_NE(result.text.find("√(di² + dj²)"), std::string::npos);
  // The distance-based ones after them, each with its formula.
  const std::size_t weights = result.text.find("--weights");
  for (const char* line : {"wiener                  Wiener index                  Σ d(u,v) over pairs",
                           "harary                  Harary index                  Σ 1/d(u,v) over pairs",
                           "balaban-j               Balaban J index               m/(μ + 1)·Σ (D(u)·D(v))^(-1/2) over bonds",
                           "eccentric-connectivity  eccentric connectivity index  Σ du·ecc(u) over vertices"})
    EXPECT_GT(result.text.find(line), weights) << line;
  for (const char* word : {"hyper-wiener", "szeged", "pi ", "mostar", "degree-distance", "gutman"})
    EXPECT_GT(result.text.find(std::string("\n") + word), weights) << word;
}

// The index questions take the sizes their tables reach, 3 … 101, and a
// size beyond is refused with that range, whichever question it is.
TEST(AskIndex, VerticesBeyondTheTablesNameTheirRange) {
  // The table runs the same limit through range, why, all-of, extremes, list, spectrum and region,
  // since each must give the same message. In a range the end that is outside is named: 2..9
  // complains of 2, and 3..200 of 200. The last two rows hold the limits themselves, 101 and 3, so
  // that neither is lost by a comparison that is off by one.
  expectAnswers({
      {"range --index sombor --vertices 200 --min 1", LineStatus::BadInput, "error: --vertices: 200 is out of range 3 … 101"},
      {"range --index sombor --vertices 2 --min 1", LineStatus::BadInput, "error: --vertices: 2 is out of range 3 … 101"},
      {"why range --index abc --vertices 2..9 --min 1", LineStatus::BadInput, "error: --vertices: 2 is out of range 3 … 101"},
      {"all-of --vertices 200 --n1 1", LineStatus::BadInput, "error: --vertices: 200 is out of range 3 … 101"},
      {"extremes --index abc --vertices 3..200", LineStatus::BadInput, "error: --vertices: 200 is out of range 3 … 101"},
      {"list extremes --index abc --vertices 0 --which min", LineStatus::BadInput,
       "error: --vertices: 0 is out of range 3 … 101"},
      {"spectrum --index sombor --vertices 200", LineStatus::BadInput, "error: --vertices: 200 is out of range 3 … 101"},
      {"region --index sombor --index abc --vertices 102", LineStatus::BadInput,
       "error: --vertices: 102 is out of range 3 … 101"},
      // Both ends of the range are taken.
      {"range --index sombor --vertices 101 --min 1 --thorns methyl", LineStatus::Answered, "Yes, there is."},
      {"extremes --index sombor --vertices 3 --thorns methyl", LineStatus::Answered,
       "v=3: least 8.485281 (1 molecule, C1CC1); greatest 8.485281 (1 molecule, C1CC1)"},
  });
}

// Every thorn kind allowed is said so, in the words the edge-index reasons use.
TEST(AskIndex, EveryThornKindAllowedIsSaidSo) {
  // Each question asks five vertices for something out of reach, a Sombor index of 100, three
  // vertices of degree 4 or a Zagreb index of 1000, so each gets a no whose first reason states
  // the thorns.
  for (const char* line : {"why range --index sombor --vertices 5 --min 100 --thorns all",
                           "why all-of --vertices 5 --n4 3 --thorns all",
                           "why edge-index --index zagreb --vertices 5 --value 1000 --thorns all"}) {
    SCOPED_TRACE(line);
    const LineResult result = answerLine(line);
    EXPECT_EQ(result.status, LineStatus::Answered);
    // The line break in front and the comma at the end hold the phrase to the opening of a reason,
    // in the same words for all three kinds of question.
    EXPECT_NE(result.text.find("\nreason: with 5 vertices and every thorn kind allowed, "), std::string::npos) << result.text;
    // With every kind allowed the kinds are not to be listed one by one, and the methyl thorn
    // would be part of such a list.
    EXPECT_EQ(result.text.find("Methyl-thorn"), std::string::npos) << result.text;
  }
}

// A joint question's no names the condition of each nearest value by its
// command-line word, even when it has one; a range question's index needs none.
TEST(AskIndex, NearestValuesNameTheirCondition) {
  // Even with a single condition the nearest line must say n4. Dimethylcyclopropane with both
  // methyls on one carbon has one vertex of degree 4, and a second would already need a ring of
  // three with four methyls, seven vertices.
  expectAnswers({
      {"why all-of --vertices 5 --n4 3 --thorns methyl", LineStatus::Answered,
       "No, there is not\n"
       "reason: with 5 vertices and Methyl-thorn allowed, no molecule has n4 = 3\n"
       "reason: the nearest attainable n4 value is 1 below; none above is attainable\n"
       "nearest: n4 below 1 CC1(C)CC1\n"
       "try: all-of --vertices 5 --n4 1 --thorns methyl"},
  });
  // Here two conditions are in play, a Sombor bound and a count, so each nearest value could
  // belong to either one.
  const LineResult joint = answerLine("why all-of --vertices 6 --index sombor --min 30 --n1 2 --thorns methyl");
  ASSERT_EQ(joint.status, LineStatus::Answered);
  std::size_t named = 0, lines = 0;
  // The search starts again one character after the last hit, so the loop moves on and visits each
  // nearest line in turn.
  for (std::size_t at = joint.text.find("\nnearest: "); at != std::string::npos; at = joint.text.find("\nnearest: ", at + 1)) {
    ++lines;
    // The 10 is the length of the searched text, its line break and closing blank included, so the
    // rest begins with the condition's name. The view points into the answer, which outlives the
    // loop.
    const std::string_view rest = std::string_view(joint.text).substr(at + 10);
    // The test adds 1 for a line that names its condition and 0 otherwise, so the two counters are
    // equal when every line does.
    named += rest.starts_with("sombor below ") || rest.starts_with("sombor above ") || rest.starts_with("n1 below ") ||
             rest.starts_with("n1 above ");
  }
  // Without this check an answer with no nearest line at all would pass, as 0 equals 0.
  EXPECT_GT(lines, 0u) << joint.text;
  EXPECT_EQ(named, lines) << joint.text;
  // A range question has one index, so its nearest line goes straight to above or below.
  const LineResult single = answerLine("why range --index sombor --vertices 10 --min 20 --max 20.1 --thorns methyl");
  EXPECT_NE(single.text.find("\nnearest: above 28.284271 C1CCCCCCCCC1"), std::string::npos) << single.text;
}

// The help's opening says which questions print one line and which many;
// each of the many-line ones does print several.
TEST(AskIndex, TheHelpSaysWhichQuestionsPrintSeveralLines) {
  const std::string help = helpText();
  // Only the text before the usage list is searched, because the words looked for also occur
  // further down in the help.
  std::string opening = help.substr(0, help.find("Usage:"));
  // The help is wrapped into lines, so a phrase may be broken in two; with blanks for line breaks
  // it is found wherever it wraps, and rewrapping the help does not break the test.
  std::replace(opening.begin(), opening.end(), '\n', ' ');
  EXPECT_EQ(opening.find("exactly one line"), std::string::npos) << opening;
  EXPECT_NE(opening.find("A question prints one line, \"Yes, there is.\" or \"No, there is not\""), std::string::npos)
      << opening;
  // One question for each kind that prints several lines. Each is chosen so that its answer does
  // have more than one: the why has reasons, the list has two molecules, and the extremes cover
  // three sizes.
  for (const char* line : {"why range --index sombor --vertices 10 --min 20 --max 20.1 --thorns methyl",
                           "list range --index abc --vertices 7 --min 4.9 --max 5 --thorns all --limit 2",
                           "spectrum --index harmonic --vertices 5 --thorns methyl --counts",
                           "extremes --index sombor --vertices 3..5 --thorns methyl",
                           "region --index sombor --index abc --vertices 5 --thorns methyl",
                           "polytope --vertices 8 --thorns tert-butyl"}) {
    SCOPED_TRACE(line);
    const LineResult result = answerLine(line);
    EXPECT_EQ(result.status, LineStatus::Answered);
    // A single line break inside the answer is enough to show that there are at least two lines.
    EXPECT_NE(result.text.find('\n'), std::string::npos) << result.text;
    // The constructor takes the first characters of the line, up to the first blank, which leaves
    // the question's leading word: why for a why range.
    const std::string word(line, std::string_view(line).find(' '));
    // The blank before and the comma after make sure that the word itself stands in the opening's
    // list, not a longer word that contains it.
    EXPECT_NE(opening.find(" " + word + ","), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace thornring::cli

#pragma once
// The command line's words for the window's three kinds of question, read
// and written back, and the values they take in the window's notations.
// Shared by thornring-ask and the Python module's Question.parse; a bad word
// gets one message whichever of them read it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/index_kind.h"
#include "core/question.h"
#include "engine/spectrum_index.h"

namespace thornring::cli {

// Parses one question in the front end's words (without the program name),
// e.g. {"edge-index", "--index", "zagreb", "--vertices", "5", "--value", "20"}.
// Throws InputError naming the bad field.
Question parseQuestion(const std::vector<std::string>& words);

// Parses a thorn list: names (any case) or numbers 1 ... 8 separated by
// commas, blanks around items allowed, repeats ignored; or all / none.
ThornSet parseThorns(std::string_view list);

// One of the window's edge indices by its word: zagreb, modified-zagreb,
// randic (any case). Throws InputError naming `field`.
IndexKind parseIndexKind(std::string_view field, std::string_view text);

// One of the five indices the window's spectrum shows: the three edge
// indices and the vertex indices zagreb-m1 and modified-zagreb-m1.
SpectrumIndex parseSpectrumIndex(std::string_view field, std::string_view text);

// A modified Zagreb value as the window enters it, W+F/144 or a bare W
// (0 … maxWhole), in 144ths; a decimal is refused with its value in 144ths.
std::int16_t parseModified144(std::string_view field, std::string_view text, int maxWhole);
// A Randic value with at most two decimals (2.37, 2.3 = 2.30, 2), in
// hundredths; a decimal comma is refused with the point put in its place.
std::int16_t parseRandic(std::string_view field, std::string_view text);

// An edge index's value in the window's notation and units: Zagreb a whole
// number, modified Zagreb W+F/144 in 144ths, Randic in hundredths.
std::int16_t parseEdgeIndexValue(IndexKind kind, std::string_view field, std::string_view text);

// The words of a line: split at blanks (space, tab, carriage return).
std::vector<std::string> splitWords(std::string_view line);

// The words that parseQuestion() reads back into the same question, e.g.
// "edge-index --index randic --vertices 10 --value 4.90 --thorns methyl".
// Throws InputError for an edge-index question that names no index.
std::string questionWords(const Question& question);

// The word --index takes for one of the window's edge indices.
std::string edgeIndexWord(IndexKind kind);

// The thorn list as --thorns takes it ("methyl,ethyl", "all"); empty when
// no kind is allowed.
std::string thornWords(const ThornSet& thorns);

}  // namespace thornring::cli

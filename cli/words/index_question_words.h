#pragma once
// The command line's words for questions of conditions on any index
// ("range", "all-of"), read and written back; and any question's words made
// the one question. Shared by thornring-ask and the Python module's
// Question.parse.

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/words/options.h"
#include "engine/answer.h"
#include "engine/joint_question.h"

namespace thornring::cli {

// The options naming an index (--index, --alpha, --weights) beside `known`.
std::set<std::string_view> withIndexOptions(std::set<std::string_view> known);

// A number of vertices "V" or a range of them "A..B", each 3 … 101: the
// range of sizes, fewest first. Throws InputError naming `field`.
std::pair<int, int> parseVertices(std::string_view field, std::string_view text);
// The same written back: "12" or "12..14".
std::string verticesWords(int fewest, int most);

// The index named by --index WORD [--alpha A] or --weights w11,…,w44.
DegreeIndex parseIndexOptions(const Options& options);
// The distance-based index --index names, or null when it names none.
const DistanceIndex* distanceIndexOf(const Options& options);

// A quantity's value or range as all-of takes it: "X", "A..B", "A.." or
// "..B"; whole numbers (modified M1 in W+F/144 too), never below 0.
ValueRange parseRangeText(const DegreeIndex& quantity, std::string_view field, std::string_view text);

// Whether the words are a question of conditions ("range", "all-of").
bool isIndexQuestion(const std::vector<std::string>& words);
IndexQuestion parseIndexQuestion(const std::vector<std::string>& words);
// The words that parse back into the same question.
std::string indexQuestionWords(const IndexQuestion& question);

// Any question's words as the one question: the window's kinds
// (edge-index, edge-types, vertex-degree) made from their own form, so that
// their own procedures answer them; range and all-of as conditions.
IndexQuestion parseAnyQuestion(const std::vector<std::string>& words);

// The words that ask a suggested question: the window's words for one of
// the window's questions.
std::string suggestionWords(const Suggestion& suggestion);

}  // namespace thornring::cli

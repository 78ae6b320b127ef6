/*
 * Describes the window as constant tables: one row per control with its place, captions and
 * starting state, then lists of control names grouped by the limit on their numbers or by the
 * choice they belong to. In the main table a container's row comes before the rows that name it.
 * The other tables refer to controls by name only, so static assertions look up each name in the
 * main table and a misspelling stops the build. The functions at the end hand out read-only spans
 * over these tables without copying them.
 */
#include "ui/control_table.h"

#include <array>

#include "core/limits.h"
#include "ui/controls.h"
#include "molecule/thorns.h"

namespace thornring::ui {

namespace {

using K = ControlKind;

// The thorn check boxes carry the catalogue's captions, kind k in XTk.
constexpr const char* thornCaption(int kind) { return kThornCatalogue[kind - 1].caption.data(); }

// Tool tips shared by several controls, exact (doubled blanks included).
constexpr const char* kTipNumberOfVertices =
    "Input the number of vertices (or atoms without counting hydrogens)";
// The edge index sums products of degrees over the edges, unlike M1 on the vertex side, so the two
// sides need separate texts. This one serves the label and the list of the index.
constexpr const char* kTipEdgeZagreb = "Input the value of the Zagreb index";
// Shared by the whole-number list, the fraction list and the three labels around them, which
// together form one input.
constexpr const char* kTipEdgeModifiedZagreb = "Input the value of the modified Zagreb index";
// Shared in the same way by the two Randic lists and their three labels.
constexpr const char* kTipRandic = "Input the value of Randic index";
// The check box and the input parts of the modified M1 share this text. The tips of XVZg and CVZg
// differ from each other by one blank, so they are written out in their rows instead.
constexpr const char* kTipVertexModifiedZagreb =
    "Input the value of the modified Zagreb M1  index";
// Each text from here to m44 serves a label and its list, such as Lm11 and Cm11. An edge has no
// direction, so only pairs with i ≤ j occur, which makes ten types for degrees 1 to 4.
constexpr const char* kTipM11 = "Number of edges that connect vertices of degree 1";
constexpr const char* kTipM12 = "Number of edges that connect vertices of degrees 1 and 2";
constexpr const char* kTipM13 = "Number of edges that connect vertices of degrees 1 and 3";
constexpr const char* kTipM14 = "Number of edges that connect vertices of degrees 1 and 4";
constexpr const char* kTipM22 = "Number of edges that connect vertices of degree 2";
constexpr const char* kTipM23 = "Number of edges that connect vertices of degrees 2 and 3";
constexpr const char* kTipM24 = "Number of edges that connect vertices of degrees 2 and 4";
constexpr const char* kTipM33 = "Number of edges that connect vertices of degree 3";
constexpr const char* kTipM34 = "Number of edges that connect vertices of degrees 3 and 4";
constexpr const char* kTipM44 = "Number of edges that connect vertices of degree 4";
// The four vertex texts are shared likewise by LN1 to LN4 and CN1 to CN4.
constexpr const char* kTipN1 = "Number of vertices of degree 1";
constexpr const char* kTipN2 = "Number of vertices of degree 2";
constexpr const char* kTipN3 = "Number of vertices of degree 3";
constexpr const char* kTipN4 = "Number of vertices of degree 4";

// name, kind, container, caption, {left, top, width, height}, shown, on, tab,
// tool tip, context topic, pop-up topic
constexpr std::array kControls = std::to_array<ControlSpec>({
    {"FEV", K::BorderlessFrame, "", "", {0, 120, 12120, 7095}, true, false, 0, "", 0, 0},
    {"Bttn", K::Button, "", "Is there a graph with the required properties?", {240, 7560, 4335, 495},
     true, false, 75, "Press here for answer on this question", 1019, 1019},
    {"LAnswer", K::Label, "", "", {4800, 7680, 5775, 255}, true, false, 76,
     "After pressing the button, the answer is displayed here", 0, 1019},

    {"FE", K::Frame, "FEV", "", {360, 240, 11385, 2775}, true, false, 1, "", 1208, 0},
    {"OE", K::Option, "FEV", "Indices based on edge incidence degrees ", {240, 0, 3855, 255}, true,
     true, 2,
     "Select this to investigate mij, Zagreb index, Modified Zagreb index and Randic index", 1017,
     1017},
    {"OV", K::Option, "FEV", "Indices based on vertex degrees ", {120, 3120, 3135, 255}, true,
     false, 45, "Select this to investigate ni, Zagreb M1 index and Modified Zagreb M1 index",
     1106, 1106},
    {"FV", K::Frame, "FEV", "", {360, 3360, 11295, 2175}, false, false, 46, "", 1106, 0},
    {"LThorn", K::Label, "FEV", "Allow thorns:", {120, 5640, 975, 255}, true, false, 65,
     "Set which thorns are allowed and whic are not allowed", 0, 1007},
    {"FT", K::Frame, "FEV", "", {360, 5880, 11295, 1095}, true, false, 66, "", 1007, 0},

    {"Cm11", K::List, "FE", "", {3000, 240, 855, 315}, true, false, 5, kTipM11, 1201, 1201},
    {"OETypes", K::Option, "FE", "Numbers of types of edges:", {120, 240, 2295, 255}, true, true,
     3, "Use this to prescribe numbers of edges that connect vertices of degrees i and j", 1107,
     1107},
    {"Lm11", K::Label, "FE", "m11 = ", {2520, 240, 495, 255}, true, false, 4, kTipM11, 0, 1201},
    {"Lm12", K::Label, "FE", "m12 =", {3960, 240, 495, 255}, true, false, 6, kTipM12, 0, 1202},
    {"Cm12", K::List, "FE", "", {4440, 240, 855, 315}, true, false, 7, kTipM12, 1202, 1202},
    {"Lm13", K::Label, "FE", "m13 =", {5400, 240, 495, 255}, true, false, 8, kTipM13, 0, 1203},
    {"Cm13", K::List, "FE", "", {5880, 240, 855, 315}, true, false, 9, kTipM13, 0, 1203},
    {"Lm14", K::Label, "FE", "m14 =", {6840, 240, 615, 255}, true, false, 10, kTipM14, 0, 1204},
    {"Cm14", K::List, "FE", "", {7440, 240, 855, 315}, true, false, 11, kTipM14, 1204, 1204},
    {"Lm22", K::Label, "FE", "m22 =", {8400, 240, 615, 255}, true, false, 12, kTipM22, 0, 1205},
    {"Cm22", K::List, "FE", "", {9000, 240, 855, 315}, true, false, 13, kTipM22, 1205, 1205},
    {"Lm23", K::Label, "FE", "m23 = ", {2520, 720, 1206, 375}, true, false, 14, kTipM23, 0, 0},
    {"Cm23", K::List, "FE", "", {3000, 720, 855, 315}, true, false, 15, kTipM23, 1206, 1206},
    {"Lm24", K::Label, "FE", "m24 =", {3960, 720, 495, 255}, true, false, 16, kTipM24, 0, 1207},
    {"Cm24", K::List, "FE", "", {4440, 720, 855, 315}, true, false, 17, kTipM24, 1207, 1207},
    {"Lm33", K::Label, "FE", "m33 =", {5400, 720, 495, 255}, true, false, 18, kTipM33, 0, 1208},
    {"Cm33", K::List, "FE", "", {5880, 720, 855, 315}, true, false, 19, kTipM33, 1208, 1208},
    {"Lm34", K::Label, "FE", "m34 =", {6840, 720, 495, 255}, true, false, 20, kTipM34, 0, 1208},
    {"Cm34", K::List, "FE", "", {7440, 720, 855, 315}, true, false, 21, kTipM34, 1209, 1209},
    {"Lm44", K::Label, "FE", "m44 =", {8400, 720, 615, 255}, true, false, 22, kTipM44, 0, 1210},
    {"Cm44", K::List, "FE", "", {9000, 720, 855, 315}, true, false, 23, kTipM44, 1210, 1210},
    {"OEZg", K::Option, "FE", "Zagreb index and number of vertices:", {120, 1200, 3015, 375}, true,
     false, 24, "Input Zagreb index and number of vertices", 1101, 1101},
    {"LEZg", K::Label, "FE", "Zagreb index =", {3240, 1320, 1215, 255}, false, false, 25,
     kTipEdgeZagreb, 0, 1101},
    {"CEZg", K::List, "FE", "", {4440, 1320, 855, 315}, false, false, 26, kTipEdgeZagreb, 1101,
     1101},
    {"LEZgNV", K::Label, "FE", "Number of vertices =", {5400, 1320, 1575, 255}, false, false, 27,
     kTipNumberOfVertices, 0, 1018},
    {"CEZgNV", K::List, "FE", "", {6960, 1320, 855, 315}, false, false, 28, kTipNumberOfVertices,
     1018, 1018},
    {"OEModZg", K::Option, "FE", "Modified Zagreb index and number of vertices:",
     {120, 1800, 3615, 195}, true, false, 29, "Input modified Zagreb index and number of vertices",
     1105, 1102},
    {"LEModZg1", K::Label, "FE", "Modified Zagreb index =", {3960, 1800, 1815, 255}, false, false,
     30, kTipEdgeModifiedZagreb, 0, 1102},
    {"CEModZg1", K::List, "FE", "", {5760, 1800, 855, 315}, false, false, 31,
     kTipEdgeModifiedZagreb, 1102, 1102},
    {"LEModZg2", K::Label, "FE", "+", {6720, 1800, 255, 255}, false, false, 32,
     kTipEdgeModifiedZagreb, 0, 1102},
    {"CEModZg2", K::List, "FE", "", {6960, 1800, 855, 315}, false, false, 33,
     kTipEdgeModifiedZagreb, 1102, 1102},
    {"LeModZg3", K::Label, "FE", "/ 144", {7920, 1800, 735, 255}, false, false, 34,
     kTipEdgeModifiedZagreb, 0, 1102},
    {"LEModZgNV", K::Label, "FE", "Number of vertices =", {8760, 1800, 1695, 255}, false, false,
     35, kTipNumberOfVertices, 0, 1018},
    {"CEModZgNV", K::List, "FE", "", {10320, 1800, 855, 315}, false, false, 36,
     kTipNumberOfVertices, 1018, 1018},
    {"OERandic", K::Option, "FE", "Randic index and number of vertices:", {120, 2280, 3015, 255},
     true, false, 37, "Input Randic index and number of vertices", 1103, 1103},
    {"LERandic1", K::Label, "FE", "Randic index =", {3360, 2280, 1215, 255}, false, false, 38,
     kTipRandic, 0, 1103},
    {"CERandic1", K::List, "FE", "", {4560, 2280, 855, 315}, false, false, 39, kTipRandic, 1103,
     1103},
    {"LERandic2", K::Label, "FE", "+", {5520, 2280, 135, 255}, false, false, 40, kTipRandic, 0,
     1103},
    {"CERandic2", K::List, "FE", "", {5760, 2280, 855, 315}, false, false, 41, kTipRandic, 1103,
     1103},
    {"LERandic3", K::Label, "FE", "/ 100", {6720, 2280, 495, 255}, false, false, 42, kTipRandic, 0,
     1103},
    {"LERandicNV", K::Label, "FE", "Number of vertices =", {7800, 2280, 1695, 255}, false, false,
     43, kTipNumberOfVertices, 0, 1018},
    {"CERandicNV", K::List, "FE", "", {9480, 2280, 855, 315}, false, false, 44,
     kTipNumberOfVertices, 1018, 1018},

    {"XVTypes", K::CheckBox, "FV", "Numbers of types of vertices:", {240, 240, 2415, 255}, true,
     false, 47, "Input number of vertices of degree 1, of degree 2, of degree 3 and of degree 4",
     1106, 1106},
    {"LN1", K::Label, "FV", "n1 =", {2880, 360, 615, 255}, false, false, 48, kTipN1, 0, 1211},
    {"CN1", K::List, "FV", "", {3360, 240, 855, 315}, false, false, 49, kTipN1, 1211, 1211},
    {"LN2", K::Label, "FV", "n2 = ", {4560, 360, 375, 255}, false, false, 50, kTipN2, 0, 1212},
    {"CN2", K::List, "FV", "", {5040, 240, 855, 315}, false, false, 51, kTipN2, 1212, 1212},
    {"LN3", K::Label, "FV", "n3 =", {6120, 360, 375, 255}, false, false, 52, kTipN3, 0, 1213},
    {"CN3", K::List, "FV", "", {6600, 240, 855, 315}, false, false, 53, kTipN3, 1213, 1213},
    {"LN4", K::Label, "FV", "n4 =", {7560, 360, 495, 255}, false, false, 54, kTipN4, 0, 1214},
    {"CN4", K::List, "FV", "", {8040, 240, 855, 315}, false, false, 55, kTipN4, 1214, 1214},
    {"XVNV", K::CheckBox, "FV", "Number of vertices:", {240, 720, 1695, 255}, true, false, 56,
     kTipNumberOfVertices, 0, 1018},
    {"CVNV", K::List, "FV", "", {2040, 720, 855, 315}, false, false, 57, kTipNumberOfVertices, 1018,
     1018},
    {"XVZg", K::CheckBox, "FV", "Zagreb M1 index:", {240, 1200, 1575, 255}, true, false, 58,
     "Input the value of the Zagreb M1  index", 1104, 1104},
    {"XVModZg", K::CheckBox, "FV", "Modified Zagreb M1 index:", {240, 1680, 2295, 255}, true,
     false, 59, kTipVertexModifiedZagreb, 0, 1105},
    {"CVZg", K::List, "FV", "", {1920, 1200, 855, 315}, false, false, 60,
     "Input the value of the  Zagreb M1  index", 1104, 1104},
    {"CVModZg1", K::List, "FV", "", {2520, 1680, 855, 315}, false, false, 61,
     kTipVertexModifiedZagreb, 1105, 1105},
    {"LVModZG1", K::Label, "FV", "+", {3480, 1680, 135, 255}, false, false, 62,
     kTipVertexModifiedZagreb, 0, 1105},
    {"CVModZg2", K::List, "FV", "", {3720, 1680, 855, 315}, false, false, 63,
     kTipVertexModifiedZagreb, 1105, 1105},
    {"LVModZg2", K::Label, "FV", "/ 144", {4800, 1680, 615, 255}, false, false, 64,
     kTipVertexModifiedZagreb, 0, 1105},

    {"XT1", K::CheckBox, "FT", thornCaption(1), {120, 240, 2655, 255}, true, false, 67,
     "By checking this box allow methyl-thorns or by unchecking this box forbid this type of "
     "thorns",
     1008, 1008},
    {"XT5", K::CheckBox, "FT", thornCaption(5), {120, 720, 2655, 255}, true, false, 68,
     "By checking this box allow butyl-thorns or by unchecking this box forbid this type of thorns",
     1012, 1012},
    {"XT2", K::CheckBox, "FT", thornCaption(2), {2520, 240, 2655, 255}, true, false, 69,
     "By checking this box allow ethyl-thorns or by unchecking this box forbid this type of thorns",
     1009, 1009},
    {"XT6", K::CheckBox, "FT", thornCaption(6), {2520, 720, 2655, 255}, true, false, 70,
     "By checking this box allow (2-methyl-propyl)-thorns or by unchecking this box forbid this "
     "type of thorns",
     1013, 1013},
    {"XT3", K::CheckBox, "FT", thornCaption(3), {5400, 240, 2655, 255}, true, false, 71,
     "By checking this box allow propyl-thorns or by unchecking this box forbid this type of "
     "thorns",
     1010, 1010},
    {"XT7", K::CheckBox, "FT", thornCaption(7), {5400, 720, 2655, 255}, true, false, 72,
     "By checking this box allow (1-methyl-propyl)-thorns or by unchecking this box forbid this "
     "type of thorns",
     1014, 1014},
    {"XT4", K::CheckBox, "FT", thornCaption(4), {8040, 240, 2655, 255}, true, false, 73,
     "By checking this box allow isopropyl-thorns or by unchecking this box forbid this type of "
     "thorns",
     1011, 1011},
    {"XT8", K::CheckBox, "FT", thornCaption(8), {8040, 720, 2655, 255}, true, false,
     74,
     "By checking this box allow (1,1-dimethyl-ethyl)-thorns or by unchecking this box forbid "
     "this type of thorns",
     1015, 1015},
});

// Lists that offer the same numbers, grouped by the limit that bounds them.
constexpr std::array<const char*, 14> kCountLists = {
    "Cm11", "Cm12", "Cm13", "Cm14", "Cm22", "Cm23", "Cm24",
    "Cm33", "Cm34", "Cm44", "CN1",  "CN2",  "CN3",  "CN4"};
// Each of the three edge indices has its own list for the number of vertices, and the vertex side
// has one more. All four must offer the same range.
constexpr std::array<const char*, 4> kVertexLists = {"CEZgNV", "CEModZgNV", "CERandicNV", "CVNV"};
// This is the whole part of the modified M1, with CVModZg2 holding the rest in 144ths. A ring of
// three with one methyl has 232/144, entered as 1 + 88 / 144. The edge index has a whole-part list
// with a limit of its own.
constexpr std::array<const char*, 1> kVertexModifiedWholeLists = {"CVModZg1"};
// One limit bounds both lists although they hold different indices: methylcyclobutane has 23 by
// edges and 22 by vertices.
constexpr std::array<const char*, 2> kZagrebLists = {"CEZg", "CVZg"};
constexpr std::array<const char*, 1> kEdgeModifiedWholeLists = {"CEModZg1"};
// The Randic index is split into a whole part and hundredths, as the captions "+" and "/ 100"
// between the lists show: 240 hundredths are 2 + 40 / 100.
constexpr std::array<const char*, 1> kRandicWholeLists = {"CERandic1"};
constexpr std::array<const char*, 1> kHundredthsLists = {"CERandic2"};
// Both modified indices use the denominator 144, because each square of a degree and each product
// of two degrees from 1 to 4 divides it. The fractions are therefore exact, unlike the hundredths
// of the Randic index.
constexpr std::array<const char*, 2> kFraction144Lists = {"CEModZg2", "CVModZg2"};

// Each List control of the main table stands in exactly one of these groups. A new list has to be
// entered here by hand, because the assertions below only check that the names given here exist,
// not that each list has a group.
constexpr std::array kValueListGroups = std::to_array<ValueListGroup>({
    {limits::kMaxCount, kCountLists},
    {limits::kMaxVertices, kVertexLists},
    {limits::kMaxVertexModifiedWhole, kVertexModifiedWholeLists},
    {limits::kMaxZagreb, kZagrebLists},
    {limits::kMaxEdgeModifiedWhole, kEdgeModifiedWholeLists},
    {limits::kMaxRandicWhole, kRandicWholeLists},
    {limits::kMaxHundredths, kHundredthsLists},
    {limits::kMaxFraction144, kFraction144Lists},
});

// These are the labels and lists for the option OETypes. That option starts switched on, so its
// controls are the only index inputs marked as shown in the main table.
constexpr std::array<const char*, 20> kEdgeTypeGroup = {
    "Lm11", "Lm12", "Lm13", "Lm14", "Lm22", "Lm23", "Lm24", "Lm33", "Lm34", "Lm44",
    "Cm11", "Cm12", "Cm13", "Cm14", "Cm22", "Cm23", "Cm24", "Cm33", "Cm34", "Cm44"};
// The controls of OEZg start hidden. The option itself is left out of the group, as with the other
// choices, so that hiding the group does not take away the switch that belongs to it.
constexpr std::array<const char*, 4> kEdgeZagrebGroup = {"LEZg", "CEZg", "LEZgNV", "CEZgNV"};
// The comparison of names respects case, so LeModZg3 needs its small e here just as in its row.
constexpr std::array<const char*, 7> kEdgeModifiedZagrebGroup = {
    "LEModZg1", "CEModZg1", "LEModZg2", "CEModZg2", "LeModZg3", "LEModZgNV", "CEModZgNV"};
// The group includes the labels with "+" and "/ 100", since they make no sense without the lists
// beside them.
constexpr std::array<const char*, 7> kEdgeRandicGroup = {
    "LERandic1", "CERandic1", "LERandic2", "CERandic2", "LERandic3", "LERandicNV", "CERandicNV"};
// This group belongs to the check box XVTypes. The vertex choices are check boxes and not options,
// so several of them can be on together, and their groups must stay free of shared controls.
constexpr std::array<const char*, 8> kVertexTypeGroup = {"LN1", "LN2", "LN3", "LN4",
                                                         "CN1", "CN2", "CN3", "CN4"};
// A single list is enough here and in the next group, because the check box itself carries the
// caption and there is no separate label.
constexpr std::array<const char*, 1> kVertexCountGroup = {"CVNV"};
constexpr std::array<const char*, 1> kVertexZagrebGroup = {"CVZg"};
// The two labels differ in case, LVModZG1 with a capital G and LVModZg2 without, and both
// spellings must match the main table.
constexpr std::array<const char*, 4> kVertexModifiedZagrebGroup = {"CVModZg1", "LVModZG1",
                                                                   "CVModZg2", "LVModZg2"};

// Every name the code uses must be in the table, with the kind it expects:
// checked while compiling.
constexpr bool sameName(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  // The loop ends at the first difference or at the end of a, so equality here means that both
  // strings ended together. For "Cm1" and "Cm11" it compares the terminator with '1' and gives
  // false. A shorter b stops the loop at its own terminator, so neither string is read past its
  // end.
  return *a == *b;
}

// Searches the table from the top and returns the first row with the name. Names must therefore be
// unique, or a later row with the same name would never be found.
constexpr const ControlSpec* findControl(const char* name) {
  // The loop variable has to be a reference: the function returns its address, which must point
  // into kControls and not to a local copy.
  for (const ControlSpec& control : kControls)
    if (sameName(control.name, name)) return &control;
  return nullptr;
}

// Tells whether a name exists with the expected kind. An unknown name gives false through the null
// test, which has to come before the kind is read.
constexpr bool hasControl(const char* name, ControlKind kind) {
  const ControlSpec* control = findControl(name);
  // A borderless frame also counts as a Frame, so FEV passes when a Frame is expected. The
  // allowance works in one direction only, and the other kinds must match exactly: XT1 passes as a
  // CheckBox but not as an Option.
  return control && (control->kind == kind || (kind == K::Frame && control->kind == K::BorderlessFrame));
}

// The size is a template parameter because the name arrays hold from 1 to 20 entries. Only the
// presence of a name is tested here, not its kind, since the groups mix labels with lists.
template <std::size_t N>
constexpr bool allInTable(const std::array<const char*, N>& names) {
  for (const char* name : names)
    if (!findControl(name)) return false;
  return true;
}

// Turns one pair of kind and name into a static assertion. The pair Button, Bttn becomes a check
// that hasControl("Bttn", K::Button) holds, and the # operator also puts both words into the
// message.
#define THORNRING_CHECK_CONTROL(kind, name) \
  static_assert(hasControl(#name, K::kind), "the control table has no " #kind " named " #name);
// The list macro applies the check to its entries, so a control added there is verified against
// the table without any change here. The helper macro is undefined right afterwards to keep it out
// of the rest of the code.
THORNRING_TYPED_CONTROLS(THORNRING_CHECK_CONTROL)
#undef THORNRING_CHECK_CONTROL

constexpr bool thornBoxesInTable() {
  // The thorn boxes are reached through an array of names and not through the macro above, so they
  // need this loop. The kind is tested as well: a name that exists but is no check box fails.
  for (const char* name : kThornBoxNames)
    if (!hasControl(name, K::CheckBox)) return false;
  return true;
}
// Being constexpr, the function runs during compilation, and a false result ends the build with
// this message.
static_assert(thornBoxesInTable(), "a thorn kind's check box is missing from the control table");
// The arrays are named one by one, so a new list array must be added to this condition to be
// checked. The message covers all eight of them and does not say which name failed.
static_assert(allInTable(kCountLists) && allInTable(kVertexLists) &&
                  allInTable(kVertexModifiedWholeLists) && allInTable(kZagrebLists) &&
                  allInTable(kEdgeModifiedWholeLists) && allInTable(kRandicWholeLists) &&
                  allInTable(kHundredthsLists) && allInTable(kFraction144Lists),
              "a value list is missing from the control table");
// The same check for the eight groups of controls; a new group must be added here too.
static_assert(allInTable(kEdgeTypeGroup) && allInTable(kEdgeZagrebGroup) &&
                  allInTable(kEdgeModifiedZagrebGroup) && allInTable(kEdgeRandicGroup) &&
                  allInTable(kVertexTypeGroup) && allInTable(kVertexCountGroup) &&
                  allInTable(kVertexZagrebGroup) && allInTable(kVertexModifiedZagrebGroup),
              "a control of a group is missing from the control table");

}  // namespace

// The span refers to an array with static storage, so it stays valid for the whole run and callers
// may keep it. Its elements are const, so the starting state in the table cannot be changed
// through it.
std::span<const ControlSpec> controlTable() { return kControls; }
// Gives each limit together with the names of the lists it bounds; the names lead back to the rows
// of controlTable().
std::span<const ValueListGroup> valueListGroups() { return kValueListGroups; }

// This and the functions below return names, not controls, so a caller has to match them against
// the name field of the main table. Arrays of different lengths all fit the one return type
// because a span carries its length.
std::span<const char* const> edgeTypeGroup() { return kEdgeTypeGroup; }
std::span<const char* const> edgeZagrebGroup() { return kEdgeZagrebGroup; }
std::span<const char* const> edgeModifiedZagrebGroup() { return kEdgeModifiedZagrebGroup; }
std::span<const char* const> edgeRandicGroup() { return kEdgeRandicGroup; }
// From here on come the groups of the vertex side. Each covers one check box, and the four have no
// name in common.
std::span<const char* const> vertexTypeGroup() { return kVertexTypeGroup; }
std::span<const char* const> vertexCountGroup() { return kVertexCountGroup; }
std::span<const char* const> vertexZagrebGroup() { return kVertexZagrebGroup; }
std::span<const char* const> vertexModifiedZagrebGroup() { return kVertexModifiedZagrebGroup; }

}  // namespace thornring::ui

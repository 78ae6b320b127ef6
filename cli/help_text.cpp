/*
 * Builds the complete usage text of the command line as one constant string, with no state and no
 * input. The text is a hand-kept contract: it restates option names, value ranges, output formats
 * and exit statuses that other code enforces, so a change to one of those has to be repeated here.
 * For example, the --digits range 0 ... 30 and its default of 6 are the numbers parseDigits and
 * takeDigits use in cli/index_words.cpp, and the limits given for --formula (degree <= 3, period
 * <= 12) are plain digits here but named constants there.
 */
#include "cli/ask.h"

namespace thornring::cli {

// Each call returns a fresh string that the caller owns. The text starts with the program's own
// line, not a blank one, because the literal's first character follows its opening parenthesis
// directly, and it ends with a newline after the last example, so a caller that adds another one
// prints an empty line. Line breaks and column alignment are part of the output: the text is
// returned exactly as laid out here, wrapped by hand, and nothing rewraps or indents it later in
// this function.
std::string helpText() {
  // The literal is raw, so the \n in the printf example and the \xNN in the batch section reach
  // the reader as typed; an ordinary literal would turn the first into a line break and reject the
  // second. A closing parenthesis directly followed by a double quote ends the literal, so the
  // text must not contain that pair, and a comment written inside would be printed. The quoted
  // results can be checked by hand: CC1CCC1 has bonds 1-3, twice 2-3 and twice 2-2, so its Zagreb
  // index is 3 + 12 + 8 = 23; CC1CCCCCCCC1 gives 58 + 2*41 + 7*50 = 490 hundredths, the 4.90
  // shown.
  return R"(thornring-ask: is there a graph with the required properties?

The graphs are hydrogen-suppressed carbon skeletons with exactly one ring
(at least three ring vertices); each ring vertex carries zero, one or two
thorns of the allowed kinds. A question prints one line, "Yes, there is."
or "No, there is not"; example and count print one line too, while why,
list, spectrum, extremes, region, polytope, indices and describe print one
line per item, as described below.

Usage:
  thornring-ask edge-index --index zagreb|modified-zagreb|randic
                --vertices V --value X [--thorns LIST]
  thornring-ask edge-types [--m11 N] [--m12 N] [--m13 N] [--m14 N] [--m22 N]
                [--m23 N] [--m24 N] [--m33 N] [--m34 N] [--m44 N] [--thorns LIST]
  thornring-ask vertex-degree [--counts n1,n2,n3,n4] [--vertices N]
                [--zagreb-m1 Z] [--modified-zagreb-m1 W+F/144] [--thorns LIST]
  thornring-ask spectrum --index zagreb|modified-zagreb|randic|zagreb-m1|
                modified-zagreb-m1 [--vertices V] [--thorns LIST] [--counts]
                [--format text|csv]
  thornring-ask indices      (the tables of degree- and distance-based indices)
  thornring-ask range INDEX --vertices V [--min A] [--max B] [--thorns LIST]
  thornring-ask extremes INDEX --vertices V|A..B [--thorns LIST]
                [--format text|csv] [--digits N] [--formula]
  thornring-ask spectrum INDEX --vertices V [--thorns LIST] [--counts]
                [--format text|csv] [--digits N]
                (INDEX: --index WORD [--alpha A] or --weights w11,...,w44)
  thornring-ask all-of CONDITIONS [--thorns LIST]
  thornring-ask region INDEX INDEX --vertices V [--thorns LIST] [--counts]
                [--hull] [--format text|csv] [--digits N]
  thornring-ask polytope --vertices V [--thorns LIST] [--format text|csv|json]
  thornring-ask example QUESTION [--svg FILE] [--molfile FILE]
                (a molecule answering the question, as canonical SMILES, or
                none; its drawing and its MDL molfile saved to the files named)
  thornring-ask describe SMILES|--molfile FILE [--format text|json]
                (every value of a molecule you have, read by RDKit)
  thornring-ask describe --sdf FILE [--format text|json]
                (every record of an SD file, one line or JSON object each)
  thornring-ask why QUESTION
                (the answer; for a no also its reasons and nearby questions)
  thornring-ask count QUESTION
  thornring-ask list QUESTION [--limit N | --all] [--format smi|csv|sdf|graph6]
  thornring-ask list QUESTION --sample N [--seed S] [--format ...]
  thornring-ask list extremes INDEX --vertices V --which min|max [--thorns LIST]
  thornring-ask --batch [--echo] [--format text|json]
                (questions from standard input, one per line)
  thornring-ask --help       (or -h; only as the first word)

Values, as the window's lists allow them:
  V, N           number of vertices, 0 ... 100; for range, extremes, all-of,
                 region, polytope and the spectrum of an INDEX, 3 ... 101
                 (A..B too)
  X (zagreb)     Zagreb index, a whole number 0 ... 1600
  X (modified-zagreb)
                 W+F/144 with W 0 ... 50 and F 0 ... 143; a bare W means W+0/144
                 (a decimal such as 2.5 is refused; the message gives 2+72/144)
  X (randic)     a decimal with at most two decimals and a decimal point,
                 whole part 0 ... 71: 2.37, 2.3 (= 2.30), 2 (= 2.00); each edge
                 counts the fixed hundredths of 100/sqrt(i*j) rounded to whole
                 hundredths
  mij            number of edges joining degrees i and j, 0 ... 250 (default 0)
  n1,n2,n3,n4    numbers of vertices of degree 1 ... 4, each 0 ... 250
  Z              Zagreb M1 index (sum of squared degrees), 0 ... 1600
  W+F/144        modified Zagreb M1 (sum of 1/degree^2), W 0 ... 100, F 0 ... 143
  In vertex-degree, each option given is a prescribed quantity; those left
  out are free.
  LIST           thorn kinds separated by commas, by name or number:
                 1 methyl, 2 ethyl, 3 propyl, 4 isopropyl, 5 butyl,
                 6 isobutyl (2-methyl-propyl), 7 sec-butyl (1-methyl-propyl),
                 8 tert-butyl (1,1-dimethyl-ethyl); or all, or none (default).
                 Blanks after the commas and repeated kinds are fine:
                 "methyl, ethyl" (one word or two), methyl,methyl.
  Names of thorns and indices may be written in any case: Methyl, Randic.
  A value never starts with --: "--vertices --value 23" lacks the value of
  --vertices. -h and --help after the first word are words like any other.

Spectrum: every attainable value of the index, for V vertices or (without
--vertices) for every V from 3 to 100, one line each, in the window's
notation and up to the largest value the window can enter; consecutive
values are joined into ranges: "v=5: 20, 23-24, 27-28". zagreb-m1 and
modified-zagreb-m1 are the vertex indices M1 and modified M1.
--counts, with --vertices V: one line per attainable value, the value, a tab
and the exact number of molecules with V vertices taking it: "23<TAB>1".
--format csv: a header line, then one row per value: "vertices,value" or,
with --counts, "vertices,value,count" (then --vertices may be left out for
every V from 3 to 100). Values are in the window's notation in both forms;
those in 144ths also as "value_decimal", six decimals, after "value".

Degree-based indices: on this class every vertex has degree 1 ... 4, so an
index that sums a weight w(i, j) of the two end degrees over the bonds is
fixed by ten numbers. "indices" prints the table of named ones: zagreb,
modified-zagreb and randic (the three above, randic as the window compares
it, each bond's value rounded to hundredths), randic-exact (di*dj)^-1/2,
general-randic (di*dj)^alpha with --alpha A, first-zagreb di+dj, forgotten
di^2+dj^2, harmonic 2/(di+dj), sum-connectivity (di+dj)^-1/2,
geometric-arithmetic 2*sqrt(di*dj)/(di+dj), abc sqrt((di+dj-2)/(di*dj)),
augmented-zagreb (di*dj/(di+dj-2))^3, sombor sqrt(di^2+dj^2),
inverse-sum-indeg di*dj/(di+dj), symmetric-division-deg di/dj+dj/di; or
--weights w11,w12,w13,w14,w22,w23,w24,w33,w34,w44, ten numbers of your own.
Numbers (weights, alpha, --min, --max) are whole numbers, fractions a/b or
decimals, read exactly as written (0.1 is 1/10), at most 18 digits in a
row; modified-zagreb also takes W+F/144. alpha lies in -10 ... 10 and is at
most 1000/1000000 in lowest terms; weights whose common denominator or
values over it pass 2^40 are refused (whole alpha: -5 ... 9). Values are exact: sums of rational multiples of radicals, equal
exactly when their coefficients are (distinct radicals are linearly
independent over the rationals), and ordered exactly (square roots by exact
arithmetic; the roots of an alpha that is not a multiple of 1/2 in floating
point of up to 1000 digits, refused in words if that cannot tell them
apart). Values are printed with 6 decimals (--digits N for 0 ... 30), and a
rational value that is not whole also exactly: 95.166667 (571/6).
  range         is there a molecule of V vertices (or A..B) whose value lies
                in [A, B] (either end may be left open)? why, example, count
                and list take it as they take the other questions; why names
                the nearest attainable values below and above, with a
                molecule each ("nearest: below 2.133333 (32/15) CC1CC1C";
                for all-of each names its condition's word first, "nearest:
                n3 below 1 ..."), and ranges around them to try. A range much
                narrower than the spacing of the values in the middle of a
                large size may take more than a second to decide: it is then
                refused in words (exit status 1), never guessed.
  extremes      per size, the least and the greatest value, how many
                molecules attain each and one of them (canonical SMILES);
                --format csv: vertices,min,min_count,min_smiles,max,max_count,
                max_smiles. "list extremes ... --which min|max" lists them all.
                --formula: the least and the greatest value as closed forms
                in v, a polynomial (degree <= 3, exact radicals) for each
                residue of v modulo a period (<= 12), fitted on the first
                sizes of each residue and checked at every size A..B, with
                the shape of the extremal molecules; sizes below the first
                that follows it are named, and where none fits it says so.
  spectrum      every value at V vertices (--counts: with the number of
                molecules taking each), for every index beyond the five above
                and the distance-based ones.
  all-of        several conditions on one molecule at once, each a value
                or a range A..B (A.. or ..B open at one end): --vertices,
                --n1 ... --n4, --m11 ... --m44, --zagreb-m1,
                --modified-zagreb-m1, and INDEX followed by --value X or
                --min A and/or --max B (one condition per INDEX, as many as
                you like). why names the smallest set of conditions that
                already fails and the nearest joint questions that answer yes.
  region        the pairs of values two indices take together at V vertices
                ("a<TAB>b", with --counts the number of molecules); --hull
                the corners of their exact convex hull, counterclockwise, each
                with its number of molecules and one of them; --format csv:
                value_a,value_b,count,smiles.
  polytope      the convex hull of the edge-type vectors (m11 ... m44) of
                the molecules of V vertices, exactly: the equalities every
                molecule meets, the facets (sharp inequalities, coprime whole
                coefficients, with the corners on each) and the corners, each
                with how many molecules have it and one of them. Every
                degree-based index is least and greatest at a corner.
                --format csv: kind,m11,...,m44,bound,count,smiles, a row per
                equality, facet and corner; json: one object.
Counts, lists and full spectra are exact where they finish within about two
seconds and refused in words beyond (see the README for the reach of each).
Distance-based indices (wiener, hyper-wiener, szeged, pi, mostar,
degree-distance, gutman, harary, balaban-j, eccentric-connectivity) take
range, all-of (beside any other condition), extremes, spectrum, region,
why, example, count and list the same way. Their values depend on where
the decorations sit round the ring, so a size is decided by measuring
every molecule of it, at most 1,000,000 a size: up to 20 vertices with
every thorn kind, 29 with methyl alone. Beyond that a range searches for
an example (a yes carries its molecule), says no where bounds valid for
every molecule rule the range out, and is otherwise refused in words;
counts, lists, spectra, extremes and regions are refused there.

Example: "example" before a question's words prints the canonical SMILES of
one molecule answering it, checked against the question from its own graph,
or "none" when there is no such molecule: example edge-index --index zagreb
--vertices 5 --value 23 --thorns methyl prints CC1CCC1. --svg FILE saves its
2D drawing as SVG and --molfile FILE its MDL molfile.

Describe: "describe" reads one molecule, a SMILES or (--molfile) an MDL
molfile, and prints its canonical SMILES, the thorn kinds it uses and every
value the window asks about, one "name: value" a line: smiles, thorns,
vertices, n1 ... n4, m1, modified_m1, m11 ... m44, zagreb, modified_zagreb,
randic (as the window compares it, each bond rounded to hundredths),
randic_true, then every other index of the "indices" table but
general-randic under its word, first-zagreb ... symmetric-division-deg
(6 decimals; a rational value that is not whole also exactly: 1.800000
(9/5)), then the distance-based indices under their words: wiener,
hyper-wiener, szeged, pi, mostar, degree-distance, gutman, harary (an exact
fraction, "155/12"), balaban-j (six decimals) and eccentric-connectivity
("indices" gives their formulas). --format json prints one JSON object
with the same keys: values with a notation of the window's lists, values
written with their fraction (1.800000 (9/5)) and the Harary fraction as
strings ("2+7/144", "4.90", "155/12"), thorns as a list
of the words above, the rest as numbers. Hydrogens and
stereo marks are ignored. A molecule outside the class (an atom other than
carbon, a charge, a multiple or aromatic bond, not exactly one ring, a ring
atom with more than two branches, a branch that is no thorn kind, more than
one molecule) is bad input with a sentence saying why (exit status 2):
describe CC1CCCCCCCC1 prints randic: 4.90 and randic_true: 4.893847.
A name may follow the SMILES after a blank, as in a .smi file ('C1CC1
cyclopropane', quoted as one word): it is printed second, as "name". Any
other character that cannot be part of a SMILES is refused with its
position. Molecules are read up to 1000 atoms (written hydrogens included);
a larger SMILES or molfile is refused from its text, before it is parsed.
--molfile reads only a regular file of at most 16 MiB: a missing file, a
directory, a FIFO or a device is refused with its own reason.

Why: "thornring-ask why" followed by the words of any question above prints
the answer. For "No, there is not" it goes on with one line per reason,
"reason: ...": the first condition the question fails, in words (for an
edge index, the attainable values nearest to the one asked with the same
number of vertices and the fewest and most vertices at which it is
attained), and the single thorn kinds whose allowance would make it yes.
Then one line per nearby question that answers yes, "try: <question words>",
ready to be asked again as it stands: for vertex degrees the nearest values
of each prescribed quantity with the others kept, for edge types the
vectors with one mij up or down by one (or else two mij trading one edge,
at most 8), for an edge index the nearest values and numbers of vertices.

How many, and which: QUESTION is any edge-index, edge-types or
vertex-degree question in the words above. "count" prints the exact number
of molecules answering it, as a whole number (molecules are graphs up to
isomorphism: a ring read either way round from any vertex is one molecule;
stereo-isomers are not told apart). "list" prints them as SMILES, one a line,
each once, in a fixed order, at most N (default 100), or every one with
--all; each line is written as it is found, so a long list starts at once.
When the list stops at its limit with more to come, standard error says so:
"first 100 of 7,589; --limit N or --all". With --sample it prints N
molecules drawn independently and uniformly at random (repeats possible),
the same ones for the same seed S (default 1). Each option is given at most
once. A question too large to count exactly within about two seconds gets a
sentence saying so on standard error and no number (exit status 1); a
question that prescribes nothing has infinitely many molecules and is
refused the same way. An empty list prints "# no molecule answers the
question".

List formats (--format): smi, a SMILES file ("SMILES number" a line); csv,
a header and every value of each molecule (the keys of describe); sdf, an
SD file (RDKit's writer) with the drawing's 2D coordinates, every value as
a data field named by its describe key and the question on the first
record's third header line; graph6, nauty's format, one hydrogen-suppressed
graph a line. In these formats the remarks (none found, stopped early) go
to standard error, so the file holds only records. "describe --sdf FILE"
reads such a file back (or any SD file of at most 256 MiB): one line (or
JSON object) per record, named by the record's first header line; a record
outside the class gets "error: record N: ..." in its place and the others
are still read (exit status 2 if any was bad). Each line is printed as its
record is read. A record whose "$$$$" line is missing (a second "M  END"
runs into it) is an error; the last record may end with "M  END" and the
end of the file. A compressed file is refused: decompress it first.

Batch mode: each line holds one question in the same words without the
program name; blank lines and lines starting with # are skipped, and so is
a UTF-8 byte-order mark before the first line. Each question gives one line:
the answer, or "error: <message>" for a bad line (a spectrum, a why or a
list gives its lines).
A line longer than 1048576 bytes is refused with an error line of its own.
  --echo         each output line is the question, a tab, then the answer:
                 "edge-types --m22 3<TAB>Yes, there is."
  --format json  one JSON object a line: {"question": ..., "kind": ...,
                 "answer": ...}, or "error" instead of "answer" for a bad
                 line; "kind" is the question word, or null if there is none.
                 A spectrum's lines are one "answer", joined by \n.
                 describe gives its JSON object, list an array of its
                 lines (a remark as "note"), why the verdict with
                 "reasons", "nearest" and "suggestions" arrays.
Answers are written as soon as no further input is waiting, so a batch
fed line by line gets each answer before it sends the next question.
Messages quote at most 60 characters of the input, with control characters
and bytes that are not UTF-8 shown as \xNN.

A single question that leaves --thorns out and is answered no, 0 or none
adds a line on standard error: "no thorn kinds allowed (default); --thorns
all allows every kind".

Exit status: 0 answered; 2 bad input (in batch mode: some line was bad);
1 a question had no answer (an arithmetic failure, out of memory or a count
refused, reported on its line);
3 standard input could not be read or standard output written (a message
on standard error says why; in batch mode the answers so far stand).

Examples:
  thornring-ask edge-index --index zagreb --vertices 5 --value 23 --thorns methyl
  thornring-ask edge-index --index randic --vertices 10 --value 2.37 --thorns 1
  thornring-ask edge-index --index modified-zagreb --vertices 4 --value 1+0/144 --thorns methyl
  thornring-ask spectrum --index zagreb --vertices 30 --thorns methyl
  thornring-ask spectrum --index zagreb-m1 --vertices 8 --thorns methyl --counts
  thornring-ask spectrum --index randic --thorns all --counts --format csv > randic.csv
  thornring-ask edge-types --m22 3
  thornring-ask vertex-degree --counts 1,3,1,0 --thorns ethyl
  thornring-ask why edge-index --index randic --vertices 10 --value 4.89 --thorns methyl
  thornring-ask example edge-types --m13 1 --m22 2 --m23 2 --thorns methyl
  thornring-ask describe 'CC(C)(C)C1CCCCC1' --format json
  thornring-ask range --index sombor --vertices 20 --min 60 --max 61 --thorns all
  thornring-ask why range --index abc --vertices 12 --min 7.5 --max 7.55 --thorns methyl
  thornring-ask extremes --index geometric-arithmetic --vertices 3..100 --thorns all --format csv
  thornring-ask spectrum --index general-randic --alpha -0.5 --vertices 10 --thorns 1,2 --counts
  thornring-ask all-of --vertices 20 --n4 2 --index randic-exact --min 9.4 --max 9.6 --index abc --max 14 --thorns all
  thornring-ask region --index sombor --index abc --vertices 100 --thorns all --hull
  thornring-ask polytope --vertices 12 --thorns methyl,ethyl --format csv
  thornring-ask extremes --index sombor --vertices 3..100 --thorns all --formula
  thornring-ask why range --index wiener --vertices 12 --min 150 --max 152 --thorns methyl
  thornring-ask all-of --vertices 14 --index wiener --max 300 --index randic-exact --min 6.5 --thorns all
  thornring-ask region --index wiener --index randic-exact --vertices 14 --thorns methyl,ethyl --hull
  thornring-ask count edge-index --index zagreb --vertices 100 --value 600 --thorns all
  thornring-ask list vertex-degree --vertices 7 --thorns methyl,ethyl --limit 10
  thornring-ask list edge-types --m13 2 --m23 4 --m22 2 --thorns 1 --sample 5 --seed 7
  printf 'edge-index --index zagreb --vertices 3 --value 12\n' | thornring-ask --batch
  thornring-ask --batch --format json < questions.txt > answers.jsonl
)";
}

}  // namespace thornring::cli

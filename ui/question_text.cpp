/*
 * Puts a question into one line of English. describeQuestion picks the helper for the question's
 * kind, which words only the fields that count for it, and then adds the allowed thorns whatever
 * the kind. thornNameFromCaption turns a caption into a short name of the sort that line lists.
 */
#include "ui/question_text.h"

#include <QStringList>
#include <cstdint>

#include "core/index_kind.h"

namespace thornring::ui {

namespace {

QString vertices(int count) {
  return count == 1 ? QStringLiteral("1 vertex") : QStringLiteral("%1 vertices").arg(count);
}

QString edgeTypes(const Question& q) {
  const std::pair<const char*, std::int16_t> counts[] = {
      {"m11", q.m11}, {"m12", q.m12}, {"m13", q.m13}, {"m14", q.m14}, {"m22", q.m22},
      {"m23", q.m23}, {"m24", q.m24}, {"m33", q.m33}, {"m34", q.m34}, {"m44", q.m44}};
  QStringList named;
  for (const auto& [name, count] : counts)
    if (count != 0) named.append(QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(count));
  if (named.isEmpty()) return QStringLiteral("edge types all zero");
  return QStringLiteral("edge types ") + named.join(u' ');
}

QString edgeIndex(const Question& q) {
  const std::optional<IndexKind> kind = indexKindOf(q.indeks);
  // indexKindOf may find no kind for the stored number; the value text needs one, so this case
  // ends here.
  if (!kind) return QStringLiteral("edge index, none chosen");
  return QStringLiteral("%1 index %2, %3")
      .arg(QString::fromUtf8(indexName(*kind)))
      .arg(QString::fromStdString(indexValueText(*kind, q.br)))
      .arg(vertices(q.v));
}

// Only what a checked box prescribes; the other lists are not part of the question.
QString vertexDegrees(const Question& q) {
  QStringList prescribed;
  if (q.xtype == 1)
    prescribed.append(
        QStringLiteral("n1=%1 n2=%2 n3=%3 n4=%4").arg(q.n1).arg(q.n2).arg(q.n3).arg(q.n4));
  if (q.xn == 1) prescribed.append(vertices(q.n));
  if (q.xzg == 1) prescribed.append(QStringLiteral("Zagreb M1 index %1").arg(q.izg));
  if (q.xmod == 1)
    prescribed.append(QStringLiteral("modified Zagreb M1 index %1")
                          .arg(QString::fromStdString(modified144Text(q.imod))));
  if (prescribed.isEmpty()) return QStringLiteral("vertex degrees, nothing prescribed");
  // The n1 … n4 list, when present, comes first and follows "degrees" directly; anything else is
  // set off by a comma, as in "vertex degrees, 10 vertices".
  if (q.xtype == 1)
    return QStringLiteral("vertex degrees ") + prescribed.join(QStringLiteral(", "));
  return QStringLiteral("vertex degrees, ") + prescribed.join(QStringLiteral(", "));
}

QString thorns(const ThornSet& allowed, std::span<const QString, kThornKinds> names) {
  QStringList named;
  for (int kind = 1; kind <= kThornKinds; ++kind)
    if (allowed.flag(kind) == 1) named.append(names[kind - 1]);
  if (named.isEmpty()) return QStringLiteral("no thorns");
  return QStringLiteral("thorns ") + named.join(u' ');
}

}  // namespace

// The span's fixed extent asks for exactly one name per thorn kind, in the order of the kind
// numbers.
QString describeQuestion(const Question& question,
                         std::span<const QString, kThornKinds> thornNames) {
  QString what;
  switch (question.kind) {
    case QuestionKind::EdgeTypes:
      what = edgeTypes(question);
      break;
    case QuestionKind::EdgeIndex:
      what = edgeIndex(question);
      break;
    case QuestionKind::VertexDegree:
      what = vertexDegrees(question);
      break;
  }
  return what + QStringLiteral(", ") + thorns(question.thorns, thornNames);
}

// "Methyl-thorn" becomes "methyl"; a caption without the suffix only has its first letter lowered.
// The match is case-sensitive.
QString thornNameFromCaption(QString caption) {
  const QLatin1String suffix("-thorn");
  if (caption.endsWith(suffix)) caption.chop(suffix.size());
  // A caption of just "-thorn" is empty by now and has no first letter to change.
  if (!caption.isEmpty()) caption[0] = caption[0].toLower();
  return caption;
}

}  // namespace thornring::ui

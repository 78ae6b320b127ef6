/*
 * Builds the name a save or open dialog proposes, from two independent parts. The stem is a list
 * of words taken from the question's fields and joined by hyphens, with slashes in values turned
 * into hyphens so that none reads as a folder. The folder sits in one static string, which
 * rememberFolder() writes and proposedPath() reads.
 */
#include "ui/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <optional>

#include "core/index_kind.h"

namespace thornring::ui {

namespace {

QString& lastFolder() {
  static QString folder;
  return folder;
}

QString indexWord(IndexKind kind) {
  return QString::fromUtf8(indexName(kind).data(), static_cast<qsizetype>(indexName(kind).size()))
      .toLower()
      .replace(QLatin1Char(' '), QLatin1Char('-'));
}

}  // namespace

QString questionFileStem(const Question& q) {
  QStringList parts;
  switch (q.kind) {
    case QuestionKind::EdgeIndex: {
      const std::optional<IndexKind> kind = indexKindOf(q.indeks);
      // An index number that belongs to no kind still gives a usable stem, without vertex count or
      // value.
      if (!kind) return QStringLiteral("edge-index");
      parts << indexWord(*kind) << QStringLiteral("%1v").arg(q.v)
            << QString::fromStdString(indexValueText(*kind, q.br)).replace(QLatin1Char('/'), QLatin1Char('-'));
      break;
    }
    case QuestionKind::EdgeTypes: {
      parts << QStringLiteral("edge-types");
      const std::pair<const char*, std::int16_t> counts[] = {
          {"m11", q.m11}, {"m12", q.m12}, {"m13", q.m13}, {"m14", q.m14}, {"m22", q.m22},
          {"m23", q.m23}, {"m24", q.m24}, {"m33", q.m33}, {"m34", q.m34}, {"m44", q.m44}};
      for (const auto& [name, count] : counts)
        if (count != 0) parts << QString::fromLatin1(name) << QString::number(count);
      break;
    }
    case QuestionKind::VertexDegree:
      parts << QStringLiteral("vertex-degree");
      // Each flag that is not zero adds its own part, in this fixed order; with none set the stem
      // is "vertex-degree" alone.
      if (q.xtype) parts << QStringLiteral("n%1-%2-%3-%4").arg(q.n1).arg(q.n2).arg(q.n3).arg(q.n4);
      if (q.xn) parts << QStringLiteral("%1v").arg(q.n);
      if (q.xzg) parts << QStringLiteral("m1-%1").arg(q.izg);
      if (q.xmod)
        parts << QStringLiteral("modified-m1-") +
                     QString::fromStdString(modified144Text(q.imod)).replace(QLatin1Char('/'), QLatin1Char('-'));
      break;
  }
  return parts.join(QLatin1Char('-'));
}

QString proposedPath(const QString& fileName) {
  return lastFolder().isEmpty() ? fileName : QDir(lastFolder()).filePath(fileName);
}

void rememberFolder(const QString& chosenPath) {
  // The path is made absolute first, so the folder stays right if the working folder changes
  // later.
  if (!chosenPath.isEmpty()) lastFolder() = QFileInfo(chosenPath).absolutePath();
}

}  // namespace thornring::ui

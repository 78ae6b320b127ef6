#pragma once
// Help files written for a test: a contents page that links to topic 7, and
// topics given as markup.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <initializer_list>

inline QByteArray helpTopic(int number, const QByteArray& body) {
  return "<!-- topic " + QByteArray::number(number) + " -->\n" + body + "\n";
}

inline QByteArray helpFileOf(std::initializer_list<QByteArray> topics) {
  QByteArray html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>h2 { color: navy; }</style></head>\n"
      "<body><h1>Contents</h1>\n<p><a href=\"#7\">Seven</a></p>\n";
  for (const QByteArray& topic : topics) html += topic;
  return html + "</body></html>\n";
}

// Topics numbered from 1, each with a heading "Topic n" and a word "wordn" of its own.
inline QByteArray helpFileOfTopics(int count) {
  QByteArray html = helpFileOf({});
  html.chop(QByteArray("</body></html>\n").size());
  for (int n = 1; n <= count; ++n) {
    const QByteArray number = QByteArray::number(n);
    html += helpTopic(n, "<h2>Topic " + number + "</h2><p>This is <b>word" + number + "</b>.</p>");
  }
  return html + "</body></html>\n";
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The help file's name beside a program started from `folder`.
inline QString helpFileIn(const QString& folder) { return QDir(folder).filePath("Hlp01.hlp"); }

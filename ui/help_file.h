#pragma once
// The help file: HTML in which each topic begins with a marker comment
// `<!-- topic 1018 -->` and a heading that gives its title. Everything before
// the first marker is the contents page.

#include <QList>
#include <QString>

#include <optional>

namespace thornring::ui {

struct HelpTopic {
  int number = 0;
  QString title;
  QString html;
  QString plainText;  // for finding topics by word
};

class HelpFile {
 public:
  // Reads and splits the file; on failure returns nothing and says why in *reason.
  static std::optional<HelpFile> load(const QString& path, QString* reason);
  static HelpFile parse(const QString& html);

  const QString& contentsHtml() const { return contents_; }
  const QList<HelpTopic>& topics() const { return topics_; }
  const HelpTopic* topic(int number) const;

 private:
  QString contents_;
  QList<HelpTopic> topics_;
};

}  // namespace thornring::ui

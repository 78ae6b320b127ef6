#pragma once
// A question in words, on one line, for copying it out of the window:
// "edge types m13=1 m22=2 m23=2, thorns methyl".

#include <QString>
#include <span>

#include "core/question.h"

namespace thornring::ui {

// thornNames[k - 1] names thorn kind k.
QString describeQuestion(const Question& question,
                         std::span<const QString, kThornKinds> thornNames);

// A thorn box's caption without its "-thorn": "Methyl-thorn" gives "methyl",
// "(2-methyl-propyl)-thorn" gives "(2-methyl-propyl)".
QString thornNameFromCaption(QString caption);

}  // namespace thornring::ui

#pragma once
// Names the save and open dialogs propose: a file named after the question
// ("randic-20v-9.57.svg"), in the folder the user chose last in this session.

#include <QString>

#include "core/question.h"

namespace thornring::ui {

// The question in a few words fit for a file name: "randic-20v-9.57",
// "modified-zagreb-4v-1+0-144", "edge-types-m13-1-m22-2-m23-2",
// "vertex-degree-6v-m1-24".
QString questionFileStem(const Question& question);

// `fileName` in the folder of the last file chosen in any dialog of the
// program (the working folder at first).
QString proposedPath(const QString& fileName);

// Remembers the folder of a chosen file; an empty path (a cancelled
// dialog) changes nothing.
void rememberFolder(const QString& chosenPath);

}  // namespace thornring::ui

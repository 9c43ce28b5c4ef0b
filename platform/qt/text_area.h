// The multi-line text control. Its text comes back byte for byte as it was set: each line keeps its
// own line end, CR LF, LF or CR, and a line broken anew ends as the first line does.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace kob {

QPlainTextEdit* NewTextAreaWidget(QWidget* parent);

void SetAreaText(QPlainTextEdit& area, std::string_view text);
std::string AreaText(const QPlainTextEdit& area);

// A line break is one character to the toolkit, and as many as its line end has to the program.
size_t WithLineEnds(const QTextDocument& document, int position);
int WithoutLineEnds(const QTextDocument& document, size_t position);

}  // namespace kob

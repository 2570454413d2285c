#pragma once

#include "util/report/Report.h"

#include <functional>

class QWidget;

namespace tcerj {

// How the annex windows show a report: the maximised preview at 100 % by
// default; tests look at the report instead.
using MostraRelatorio = std::function<void(const report::Report &relatorio, QWidget *parent)>;
MostraRelatorio previewPadrao();

} // namespace tcerj

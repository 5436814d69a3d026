// Text fields whose contents are stored as single-byte text: characters the code page of the
// user's files cannot hold are refused as they are typed, pasted or dropped, never replaced
// later by '?'.
#pragma once

#include "core/base/codepage.h"

#include <functional>

class QWidget;

namespace velor {

/// Guards `field` (a QLineEdit, an editable QComboBox or a QPlainTextEdit): a typed key or an
/// input-method text holding a character that `codePage()` cannot hold is dropped with the
/// system beep, as any refused key; a paste or drop that would bring one in is refused. Text the
/// program puts into the field (from a file) is left as it is. `codePage` is asked at each key,
/// so a change of the setting applies at once.
void guardCodePage(QWidget* field, std::function<CodePage()> codePage = systemCodePage);

} // namespace velor

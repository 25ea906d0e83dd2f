// Texts of Qt's own that Debian's Chinese catalogue of Qt lacks under the context and comment Qt 6
// asks with, so that they showed in English in the file dialog's list ("Folder"): the programs'
// own translation carries them. Nothing here is called; lupdate reads the marks.
#include <QtGlobal>

namespace quorvex::i18n {

// A folder's kind in the list, asked with its comment.
[[maybe_unused]] static const char *const FolderKind[2] =
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms");
[[maybe_unused]] static const char *const OtherKinds[] = {
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File"),
};

} // namespace quorvex::i18n

/*
 * Builds the report texts of a record write from its kind and a noun: wordsOf picks the phrases
 * and recordWriteTexts joins them around the noun.
 */
#include "catalogue/logic/record_write_texts.h"

namespace orvella::catalogue {

namespace {

// The words of one kind of write: the permission's verb, the busy text before the noun (none:
// "Deleting..."), the success after it and the failure's prefix.
struct KindWords {
    QString verb;
    QString busy;
    QString done;
    QString failure;
};

// The spaces inside the phrases do the joining: "Rack" becomes "Creating Rack..." and "Rack
// created successfully".
KindWords wordsOf(crud::WriteKind kind)
{
    switch (kind) {
    case crud::WriteKind::Create:
        return { QStringLiteral("create"), QStringLiteral("Creating "), QStringLiteral(" created successfully"),
            QStringLiteral("Creation failed: ") };
    case crud::WriteKind::Update:
        return { QStringLiteral("update"), QStringLiteral("Updating "), QStringLiteral(" updated successfully"),
            QStringLiteral("Update failed: ") };
    // Leaves the switch for the return below, so the function returns a value on every path.
    case crud::WriteKind::Delete:
        break;
    }
    return { QStringLiteral("delete"), QString(), QStringLiteral(" deleted successfully"),
        QStringLiteral("Deletion failed: ") };
}

} // namespace

crud::WriteTexts recordWriteTexts(crud::WriteKind kind, const QString& noun, bool namesPermission)
{
    const KindWords words = wordsOf(kind);
    crud::WriteTexts texts;
    texts.kind = kind;
    texts.busy = words.busy.isEmpty() ? QStringLiteral("Deleting...") : words.busy + noun + QStringLiteral("...");
    texts.success = noun + words.done;
    texts.failurePrefix = words.failure;
    // Deletion reports its own success text and has its own error prefix; only creates and updates
    // ask for the page to close.
    if (kind == crud::WriteKind::Delete) {
        texts.successFromServer = false;
        texts.errorPrefix = QStringLiteral("An error occurred during deletion: ");
    } else {
        texts.closeOnSuccess = true;
    }
    // The noun is lowered because it falls mid-sentence; without namesPermission the field keeps
    // its default.
    if (namesPermission)
        texts.permissionDenied = QStringLiteral("Permission denied to ") + words.verb + u' ' + noun.toLower() + u'.';
    return texts;
}

} // namespace orvella::catalogue

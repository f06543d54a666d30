#pragma once

#include <QObject>

class QApplication;

namespace orvella::ui {

// Texts from the server or typed by a user (names of products, batches, parties, branches,
// invoice numbers, notes) are shown as they are written, never read as markup: a product
// named "<h1>FREE</h1> Rice" shows those very characters, and no <img> in a name makes Qt
// load a picture. Installed on the application, the guard
//   - sets every label whose text format was left at its default (Qt::AutoText) to
//     Qt::PlainText when the label is polished, before it is first shown;
//   - shows a tool tip that looks like markup as plain text.
// A label that shows text this program composes with markup asks for it explicitly with
// setTextFormat(Qt::RichText), and escapes every part that comes from outside; a widget whose
// tool tip is composed markup sets the property kRichToolTip to true.
class PlainTextGuard final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlainTextGuard)
public:
    static constexpr char kRichToolTip[] = "orvellaRichToolTip";

    // Installs one guard on the application (a second call does nothing); it lives as long as
    // the application.
    static void install(QApplication& app);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace orvella::ui

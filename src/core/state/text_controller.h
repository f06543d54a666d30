#pragma once

#include <QObject>
#include <QString>

namespace orvella::state {

// The text of a form field held by logic (a cart's discount or VAT text), which a screen binds
// to its field: the screen writes what the user types with setText and shows what the logic
// writes through textChanged. Setting the same text again announces nothing.
class TextController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextController)

public:
    explicit TextController(QObject* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString& text);

private:
    QString m_text;
};

} // namespace orvella::state

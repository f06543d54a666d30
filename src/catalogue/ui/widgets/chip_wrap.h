#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace orvella::catalogue {

// Chips in a wrapping row ("chipWrap"): each chip ("chip", its text in property "chipText")
// shows an icon, the text and a close mark ("chipClose"), which emits removeRequested(index).
class ChipWrap final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChipWrap)
public:
    explicit ChipWrap(const QString& icon, QWidget* parent = nullptr);

    void setChips(const QStringList& texts);
    QStringList texts() const { return m_texts; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void removeRequested(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool apply) const;

    QString m_icon;
    QStringList m_texts;
    QList<QWidget*> m_chips;
};

} // namespace orvella::catalogue

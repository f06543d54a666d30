#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace orvella::parties {

// One choice chip: a rounded pill that fills with the accent colour while on, the change
// animated over 180 ms. A tap only reports clicked(); the owner turns it on.
class TypeChip final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TypeChip)
public:
    explicit TypeChip(const QString& text, QWidget* parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }
    QSize sizeHint() const override;
    // How far the fill has come, 0 (plain) to 1 (on).
    qreal fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* m_animation;
    bool m_on = false;
    qreal m_fill = 0;
};

// The party type chips, always in English: "Retailer", "Dealer", "Wholesaler", "Supplier", in a
// row that wraps, 8 apart. A chip shows selected when its text equals the selected type
// ignoring case (a party stored as "retailer" shows "Retailer"); a tap selects exactly its
// text, unless the chips are locked. Chips are named "typeChip-<text>".
class PartyTypeChips final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyTypeChips)
public:
    static constexpr int kGap = 8;

    explicit PartyTypeChips(const QString& selected, QWidget* parent = nullptr);

    QString selected() const { return m_selected; }
    void setSelected(const QString& type);
    // Locked: taps change nothing (editing without the right to update).
    void setLocked(bool locked) { m_locked = locked; }
    TypeChip* chip(const QString& text) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void selectedChanged(const QString& type);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the chips for a width; answers the height they take.
    int place(int width, bool apply) const;
    void showSelection();

    QList<TypeChip*> m_chips;
    QString m_selected;
    bool m_locked = false;
};

} // namespace orvella::parties

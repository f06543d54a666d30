#pragma once

#include "home/ui/home_card.h"
#include "home/ui/home_glyphs.h"

#include <QColor>
#include <QString>

namespace orvella::home {

// A figure of the dashboard, in one of two looks. A headline card: the title at the top left
// and the picture (36 x 36) at the top right, the value large at the bottom left. A stat tile:
// the icon in a small square tinted with the accent, then the title and the value. Texts
// shrink to fit. Object names "headlineCard" and "statTile".
class FigureCard final : public HomeCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FigureCard)
public:
    enum class Look { Headline, Tile };

    FigureCard(Look look, const QString& title, glyphs::Glyph glyph, const QColor& accent, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString title() const { return m_title; }
    QString value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    QString m_title;
    QString m_value;
    glyphs::Glyph m_glyph;
    QColor m_accent;
};

// A round spinning progress mark.
class BusySpinner final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusySpinner)
public:
    explicit BusySpinner(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_angle = 0;
};

} // namespace orvella::home

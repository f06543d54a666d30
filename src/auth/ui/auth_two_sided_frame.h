#pragma once

#include <QWidget>

class QBoxLayout;
class QVBoxLayout;

namespace orvella {

class AuthBackground;
class AuthWelcomePanel;
class RoundedCard;

// The frame of sign-in, sign-up and forgot password: the honeycomb background in a rounded
// area, and on it a card (at most 950 wide, centred, scrolling when it does not fit) holding
// the welcome panel and the screen's form. Wide (more than 800 pixels): the panel left
// (flex 5) beside the form (flex 6), both as high as the taller; narrow: the panel above the
// form, with smaller margins.
class AuthTwoSidedFrame final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthTwoSidedFrame)
public:
    static constexpr int kWideAbove = 800;
    static constexpr int kCardMaxWidth = 950;

    // Takes ownership of form, a column whose children take the full width.
    AuthTwoSidedFrame(const QString& description, QWidget* form, QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }
    AuthWelcomePanel* welcomePanel() const { return m_panel; }
    QWidget* formSide() const { return m_formSide; }
    // The card's box (without its shadow), in this frame's coordinates.
    QRect cardRect() const;

Q_SIGNALS:
    void wideChanged(bool wide);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(bool wide);

    bool m_wide = true;
    QVBoxLayout* m_outer;
    AuthBackground* m_background;
    RoundedCard* m_card;
    QBoxLayout* m_cardLayout;
    AuthWelcomePanel* m_panel;
    QWidget* m_formSide;
    QVBoxLayout* m_formLayout;
};

} // namespace orvella

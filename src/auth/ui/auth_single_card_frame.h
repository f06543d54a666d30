#pragma once

#include <QWidget>

class QVBoxLayout;

namespace orvella {

class RoundedCard;

// The frame of the one-time-code and new-password screens: the honeycomb background over the
// whole screen and a card (up to 500 wide, the page background colour, radius 24) with a
// gradient header band holding the business picture, then the screen's content with 30
// pixels around it. The screen wraps the frame in the offline overlay itself.
class AuthSingleCardFrame final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthSingleCardFrame)
public:
    static constexpr int kCardMaxWidth = 500;
    static constexpr int kHeaderHeight = 160;

    // Takes ownership of content.
    explicit AuthSingleCardFrame(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    RoundedCard* card() const { return m_card; }

private:
    RoundedCard* m_card;
    QWidget* m_content;
};

} // namespace orvella

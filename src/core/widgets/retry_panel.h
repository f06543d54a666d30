#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace orvella {

// What a list shows when it could not be loaded, or was loaded only in part: a message in plain
// text and a "Retry" button. As a page (Style::Page) it stands centred with a title over the
// reason; as a banner (Style::Banner) it is one row above the list. The message keeps the
// panel's width and wraps; a long reason is cut to its start.
//
// Object names: the panel's own (given), "<name>Title", "<name>Text", "<name>Retry".
class RetryPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RetryPanel)
public:
    enum class Style { Page, Banner };

    RetryPanel(Style style, const QString& name, QWidget* parent = nullptr);

    // Page: the title above the text; empty hides it.
    void setTitle(const QString& title);
    void setText(const QString& text);
    QString title() const;
    QString text() const;
    QPushButton* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

private:
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_retry = nullptr;
};

} // namespace orvella

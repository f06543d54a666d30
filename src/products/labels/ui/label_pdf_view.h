#pragma once

#include <QByteArray>
#include <QList>
#include <QScrollArea>

class QLabel;
class QPdfDocument;

namespace orvella::products::labels {

// A PDF shown in the program: its pages one under the other, each on white with rounded
// corners and a shadow and 16 px of room around it, drawn as they come into view. A document
// that cannot be read shows "labelPdfError" with the reason instead of pages.
class LabelPdfView final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabelPdfView)
public:
    explicit LabelPdfView(QWidget* parent = nullptr);
    ~LabelPdfView() override;

    // Shows pdf (the view keeps its own copy).
    void setPdf(const QByteArray& pdf);
    int pageCount() const;
    bool hasError() const;
    // The size of a page in points.
    QSizeF pageSize(int page) const;
    // The page tiles, in order (objectName "labelPdfPage").
    QList<QWidget*> pageTiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPages();

    QByteArray m_bytes;
    QPdfDocument* m_document = nullptr;
    QWidget* m_holder = nullptr;
    QLabel* m_error = nullptr;
    QList<QWidget*> m_tiles;
};

} // namespace orvella::products::labels

#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>

#include <memory>

namespace orvella::test {

// A written PDF read back with QtPdf: pages, sizes, text and pixels.
class PdfReader final
{
public:
    explicit PdfReader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
    }
    bool ok() const { return m_document.status() == QPdfDocument::Status::Ready; }
    int pageCount() const { return m_document.pageCount(); }
    QSizeF pageSize(int page) const { return m_document.pagePointSize(page); }
    // The page's text, lines separated by "\n".
    QString text(int page) { return rawText(page).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
    QString rawText(int page) { return m_document.getAllText(page).text(); }
    // The box of the first occurrence of needle on the page, in points; null when absent.
    QRectF boundsOf(int page, const QString& needle)
    {
        const QString all = rawText(page);
        QString raw = needle;
        raw.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const qsizetype index = all.indexOf(raw);
        if (index < 0)
            return {};
        const qsizetype length = needle.endsWith(QLatin1Char('\n')) ? needle.size() - 1 : needle.size();
        return m_document.getSelectionAtIndex(page, int(index), int(length)).boundingRectangle();
    }
    // The box of the characters [start, start + length) of the page's raw text, in points.
    QRectF selectionBox(int page, int start, int length)
    {
        return m_document.getSelectionAtIndex(page, start, length).boundingRectangle();
    }
    // The page at scale pixels per point, on white paper.
    QImage render(int page, double scale = 2.0)
    {
        const QSizeF size = pageSize(page) * scale;
        const QImage ink = m_document.render(page, size.toSize());
        QImage paper(ink.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, ink);
        painter.end();
        return paper;
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
};

} // namespace orvella::test

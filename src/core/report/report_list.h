#pragma once

#include <QList>
#include <QString>

#include <cstddef>
#include <vector>

namespace orvella {

// A list report's records as last read, their search index and the records the search keeps.
// The index is built again only when another list arrives: a search keystroke or a change of
// the business record reads the list already held.
template<typename T, typename Index>
class ReportList final
{
public:
    // Holds fresh, its index made by make(list) unless fresh is the list already held.
    template<typename Make>
    void take(const QList<T>& fresh, Make make)
    {
        if (m_all.constData() != fresh.constData() || m_all.size() != fresh.size() || m_index.size() != fresh.size()) {
            m_all = fresh;
            m_index = make(m_all);
        }
    }
    // Keeps the records that match search (as the index reads it), in list order.
    void search(const QString& search) { m_shown = m_index.matching(search); }

    const QList<T>& all() const { return m_all; }
    const Index& index() const { return m_index; }
    const std::vector<int>& shown() const { return m_shown; }
    int shownCount() const { return int(m_shown.size()); }
    bool isShown(int index) const { return index >= 0 && index < shownCount(); }
    // Shown record index.
    const T& shownAt(int index) const { return m_all.at(m_shown.at(std::size_t(index))); }
    QList<T> shownRecords() const
    {
        QList<T> records;
        for (int i : m_shown)
            records.append(m_all.at(i));
        return records;
    }
    // The index's sums over the shown records.
    auto sums() const { return m_index.sums(m_shown); }

private:
    QList<T> m_all;
    Index m_index;
    std::vector<int> m_shown;
};

// A ranking report's list as last read and its ranking, ranked again only when another list
// arrives (a change of the business record or of the rights reads the list already held).
template<typename T>
class RankedList final
{
public:
    // Holds fresh, ranked by rank(list), unless fresh is the list already held; true when it
    // ranked (the first list always ranks).
    template<typename Rank>
    bool take(const QList<T>& fresh, Rank rank)
    {
        if (m_taken && m_all.constData() == fresh.constData() && m_all.size() == fresh.size())
            return false;
        m_all = fresh;
        m_ranked = rank(m_all);
        m_taken = true;
        return true;
    }

    const QList<T>& all() const { return m_all; }
    const QList<T>& ranked() const { return m_ranked; }

private:
    QList<T> m_all;
    QList<T> m_ranked;
    bool m_taken = false;
};

} // namespace orvella

// A table of names by index whose entries mostly hold one name: only the others are
// kept, so a table over every job id costs what its named jobs do, not 32 bytes an id.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>

class NameTable {
public:
    NameTable() = default;
    NameTable(std::initializer_list<std::string> names) {
        m_size = names.size();
        size_t i = 0;
        for (const std::string& n : names) m_names.emplace(i++, n);
    }

    // count entries, each the given name.
    void assign(size_t count, const std::string& name) {
        m_names.clear();
        m_size = count;
        m_default = name;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // The caller keeps i below size(), as for a vector.
    const std::string& operator[](size_t i) const {
        const auto it = m_names.find(i);
        return it == m_names.end() ? m_default : it->second;
    }
    std::string& operator[](size_t i) {
        const auto it = m_names.find(i);
        if (it != m_names.end()) return it->second;
        return m_names.emplace(i, m_default).first->second;
    }

    // Sets an entry; a name equal to the common one keeps nothing.
    void Set(size_t i, const std::string& name) {
        if (name == m_default)
            m_names.erase(i);
        else
            m_names.insert_or_assign(i, name);
    }

    // Entries kept apart from the common name.
    size_t StoredCount() const { return m_names.size(); }

private:
    size_t m_size = 0;
    std::string m_default;
    std::unordered_map<size_t, std::string> m_names;
};

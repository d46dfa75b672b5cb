#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ml {

class object;

// Every object kind by name: what scenes place and the driver's `tap KIND`
// resolves through.
class kind_registry {
public:
    using factory = std::function<std::unique_ptr<object>()>;

    struct kind_info {
        std::string parent;
        factory make;
        bool persistent = false; // kept across scene changes; at most one exists
    };

    void add(std::string name, std::string parent, factory make, bool persistent = false)
    {
        m_kinds[std::move(name)] = kind_info{std::move(parent), std::move(make), persistent};
    }

    template <class T> void add(std::string name, std::string parent = {}, bool persistent = false)
    {
        add(std::move(name), std::move(parent), [] { return std::make_unique<T>(); }, persistent);
    }

    const kind_info* find(std::string_view name) const
    {
        const auto it = m_kinds.find(name);
        return it == m_kinds.end() ? nullptr : &it->second;
    }

    // A registered kind, or the parent of one (a parent need not be registered itself).
    bool knows(std::string_view name) const
    {
        if (find(name) != nullptr) {
            return true;
        }
        for (const auto& [kind, info] : m_kinds) {
            if (info.parent == name) {
                return true;
            }
        }
        return false;
    }

private:
    std::map<std::string, kind_info, std::less<>> m_kinds;
};

} // namespace ml

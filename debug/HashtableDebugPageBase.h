#pragma once
// A page that draws nested key-value tables as a tree of rows that expand and collapse. Tables
// are JSON: an object is a table (in its own key order), an array a list, anything else a value.
// A derived page supplies the table and the two label colours.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "debug/VostelDebugPage.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Routine.h"

class HashtableDebugButtonBehaviour;

namespace VTDebug::DebugMenu {

class HashtableDebugPageBase : public VostelDebugPage {
public:
    using Table = engine::Json;
    static constexpr float CEL_SIZE = 90.0f;

    virtual Table GetHashtable() = 0;
    virtual engine::Color GetParentButtonColor() = 0;
    virtual engine::Color GetChildButtonColor() = 0;
    virtual bool GetDisplayRefreshButton() { return false; }
    virtual bool SortHashtable() { return true; }

    // The text hook sets the grid up for rows.
    void AddTextStringsToList() override;
    void Start() override;
    // Clears the grid and draws the table again.
    void DisplayHashtable();

    // The row or value entry drawn under that name; null when none.
    engine::GameObject* FindEntry(const std::string& name) const;
    const std::map<std::string, engine::Ref<engine::GameObject>>& buttonsDictionary() const {
        return *m_buttonsDictionary;
    }

protected:
    // Draws one value that is neither a table nor a list; `path` holds the keys from the top entry
    // down to this one. The base draws an indented text "<b>key</b> : value".
    virtual engine::GameObject* CreateValueEntry(const std::string& name, HashtableDebugButtonBehaviour* parent,
                                                 const std::vector<std::string>& path, const Table& value, int level);
    // Called for every row drawn, with the keys leading to it.
    virtual void OnRowCreated(HashtableDebugButtonBehaviour*, const std::vector<std::string>&) {}
    engine::GameObject* CreateValueText(const std::string& name, HashtableDebugButtonBehaviour* parent,
                                        const std::string& text, int level);
    static std::string ValueText(const Table& value);

private:
    HashtableDebugButtonBehaviour* CreateRow(const std::string& name, HashtableDebugButtonBehaviour* parent,
                                             const std::string& label, engine::Color colour, int level);
    void DrawChildren(const Table& table, HashtableDebugButtonBehaviour* row, const std::string& rowName, int level,
                      std::vector<std::string>& path);
    engine::Routine SizeCellsNextFrame();

    // Row name -> row (or value text); made when the page is configured.
    std::unique_ptr<std::map<std::string, engine::Ref<engine::GameObject>>> m_buttonsDictionary;
    std::map<std::string, engine::Ref<engine::GameObject>> m_valueEntries;  // value name -> its text or field
};

}  // namespace VTDebug::DebugMenu

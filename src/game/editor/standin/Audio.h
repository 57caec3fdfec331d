#pragma once
// Temporary stand-in for the button sound component until it lands on main; removed after the merge.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class ButtonMulti : public Component {
public:
    std::vector<std::string> played;
    void MakeSound(const std::string& _id) { played.push_back(_id); }
};

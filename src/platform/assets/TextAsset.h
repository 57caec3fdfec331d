/*
 * Pairs a name with its text so several holders can share both.
 */
#pragma once
#include <memory>
#include <string>

class TextAsset {
  public:
    std::string name;
    std::string text;
};
using TextAssetPtr = std::shared_ptr<TextAsset>;

#pragma once

// Account-panel templates compiled into the module from res/ (see cmake/EmbedResources.cmake).

#include <optional>
#include <string_view>

namespace pt {

// The bytes of the embedded resource of that type and name, both matched without regard to
// letter case; nullopt when there is none. The bytes live as long as the module.
std::optional<std::string_view> FindEmbeddedResource(std::string_view type, std::string_view name);

} // namespace pt

// A portable header that brings std::filesystem into every Windows source.
#pragma once
#include <filesystem>

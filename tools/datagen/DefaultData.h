#pragma once

#include <filesystem>

#include "cli/DataFileJson.h"

// library.qv7 from data/library: one fixture type per JSON file in lumetra-cli's form, fields left
// out keeping their defaults and pictures named as BMP files under data. Ids follow the order of
// the file names.
Json libraryDocument(const std::filesystem::path& data);

// generators.qv7 from data/generators.json, a document in lumetra-cli's form.
Json generatorsDocument(const std::filesystem::path& data);

#pragma once

#include "console/description/block.h"

class CMidiFormat;
class DefinitionFile;

/// The blocks that the section "block_list" names, of a map or of an expansion board, with their images at
/// the defaults. Every instance of every parameter lies inside the images. Throws a `DefinitionError`.
std::vector<BLK> readBlockList(const DefinitionFile& file, const CMidiFormat& formats);

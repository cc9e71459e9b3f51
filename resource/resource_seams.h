// How the resource readers call up into the layers above them: one seam per upper
// subsystem, filled only by the program's wiring.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/byte_io.h"
#include "platform/base/seam.h"
#include "render/math/math3d.h"

class CQuadTreeNode;
using QuadTreeRoot = std::unique_ptr<CQuadTreeNode, void (*)(CQuadTreeNode*)>;

struct ResourceSessionSeam {
    // The name-table entry of a job id; "" when unknown.
    std::function<std::string(int jobId)> getJobName;
    TOL_SEAM(ResourceSessionSeam, getJobName)
};
ResourceSessionSeam& GetResourceSessionSeam();

struct ResourceWorldSeam {
    // A complete tree with the stored node values of a world file read into it; null
    // when the section ends early. Without it a stored tree is passed over and the
    // world computes its own heights.
    std::function<QuadTreeRoot(tol::ByteReader& in)> readQuadTree;
    // A world file's ambient colour, after the lightmap-off brightening: the ambient
    // light that model drawing uses.
    std::function<void(const vector3d& ambient)> setSceneAmbient;
    TOL_SEAM(ResourceWorldSeam, readQuadTree, setSceneAmbient)
};
ResourceWorldSeam& GetResourceWorldSeam();

// The prototypes of the resource types, registered with the resource manager in the
// order of the type table. Calling LinkResourceTypes keeps them in the program: a
// prototype in a static library is otherwise dropped when nothing names its file.
#pragma once

void LinkResourceTypes();

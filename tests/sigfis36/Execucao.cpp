// The execution fixture is shared with the commitment tests; each test
// program builds its own copy of it.
#include "sigfis6/Execucao.cpp"

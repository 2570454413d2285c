// The execution fixture of the generator tests, shared with tests/sigfis6.
#include "../sigfis6/Execucao.cpp"

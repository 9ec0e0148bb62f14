// Hosts the precompiled header the test programs share; it runs nothing.
int main() { return 0; }

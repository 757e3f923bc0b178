// The headless level runner.
int main() { return 0; }

#!/usr/bin/python3
"""The public leaderboard page in headless Chromium: entries in order per tab, names shown as text, phone width.

Usage: leaderboard_page_test.py MANIFESTO_SERVER [SCREENSHOT.png]. Exits 77 (skipped) when Chromium or
Selenium is missing, except under CI, where that fails.
"""
import json
import os
import subprocess
import sys
import tempfile
import urllib.request

SKIPPED = 77


def missing(reason):
    print(f"leaderboard page test: {reason}", file=sys.stderr)
    sys.exit(1 if os.environ.get("CI") == "true" else SKIPPED)


try:
    from selenium import webdriver
    from selenium.common.exceptions import NoAlertPresentException
    from selenium.webdriver.chrome.service import Service as DriverService
    from selenium.webdriver.common.by import By
except ImportError:
    missing("python3-selenium is not installed (scripts/setup installs it)")

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"


def start_server(executable, folder):
    server = subprocess.Popen(
        [executable, "--listen", "127.0.0.1:0", "--storage", f"sqlite:{folder}/server.db",
         "--rate-limit-player", "0", "--rate-limit-address", "0"],
        stderr=subprocess.PIPE, text=True)
    for line in server.stderr:
        event = json.loads(line)
        if event.get("event") == "listening":
            return server, int(event["address"].rsplit(":", 1)[1])
    raise RuntimeError("the server did not start")


def call(port, method, path, body=None, token=None):
    request = urllib.request.Request(f"http://127.0.0.1:{port}{path}", method=method,
                                     data=None if body is None else json.dumps(body).encode())
    if token:
        request.add_header("Authorization", f"Bearer {token}")
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.loads(answer.read() or b"null")


def submit(port, board, score, name):
    player = call(port, "POST", "/api/signin")
    call(port, "POST", "/api/leaderboard", {"board": board, "score": score, "name": name}, player["token"])


def rows(driver):
    return [[cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
            for row in driver.find_elements(By.CSS_SELECTOR, "#entries tbody tr")]


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    if not (os.path.exists(CHROMIUM) and os.path.exists(DRIVER)):
        missing("chromium and chromium-driver are not installed (scripts/setup installs them)")
    executable = sys.argv[1]
    screenshot = sys.argv[2] if len(sys.argv) > 2 else None
    script_name = "<script>alert(1)</script>"
    with tempfile.TemporaryDirectory() as folder:
        server, port = start_server(executable, folder)
        driver = None
        try:
            submit(port, "communism", 300, "Ann")
            submit(port, "communism", 200, "Bob, comrade of the peoples")
            submit(port, "communism", 100, script_name)
            submit(port, "anarchy", 50, "Zed")

            options = webdriver.ChromeOptions()
            options.binary_location = CHROMIUM
            options.add_argument("--headless=new")
            options.add_argument("--window-size=390,844")
            if os.geteuid() == 0:
                # Chromium's sandbox cannot run as root.
                options.add_argument("--no-sandbox")
            driver = webdriver.Chrome(service=DriverService(DRIVER), options=options)
            # Headless windows have a minimum width above a phone's, so the phone's screen is emulated.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
            driver.get(f"http://127.0.0.1:{port}/leaderboard?board=communism")

            expect(rows(driver) == [["1", "Ann", "300"], ["2", "Bob, comrade of the peoples", "200"],
                                    ["3", script_name, "100"]], f"communism: {rows(driver)}")
            try:
                driver.switch_to.alert
                raise AssertionError("the name ran as a script")
            except NoAlertPresentException:
                pass
            width = driver.execute_script("return window.innerWidth")
            scroll = driver.execute_script("return document.documentElement.scrollWidth")
            expect(width <= 390 and scroll <= width, f"the page is {scroll} px wide in a {width} px window")
            if screenshot:
                driver.save_screenshot(screenshot)

            driver.find_element(By.ID, "board-anarchy").click()
            expect(rows(driver) == [["1", "Zed", "50"]], f"anarchy: {rows(driver)}")
            driver.find_element(By.ID, "period-week").click()
            expect("period=week" in driver.current_url, driver.current_url)
            expect(rows(driver) == [["1", "Zed", "50"]], f"anarchy this week: {rows(driver)}")
            driver.find_element(By.ID, "board-global").click()
            expect([row[1] for row in rows(driver)] ==
                   ["Ann", "Bob, comrade of the peoples", script_name, "Zed"], f"global: {rows(driver)}")
            driver.find_element(By.ID, "board-pacifism").click()
            expect(rows(driver) == [] and "No scores yet" in driver.page_source, "pacifism is empty")
            print("leaderboard page test: passed")
        finally:
            if driver:
                driver.quit()
            server.terminate()
            server.wait(timeout=20)


if __name__ == "__main__":
    main()

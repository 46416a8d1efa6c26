"""Runs a command on a pseudo-terminal of this terminal's size, passes the
keys typed here on to it, and copies all it writes both to this terminal
and to a log file, byte for byte. Exits with the command's status.

  pty_record.py LOG COMMAND [ARGUMENT ...]
"""
import fcntl
import os
import select
import sys
import termios
import tty


def write_all(fd, data):
    while data:
        data = data[os.write(fd, data):]


def main():
    log_path, command = sys.argv[1], sys.argv[2:]
    size = fcntl.ioctl(sys.stdin.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
    pid, master = os.forkpty()
    if pid == 0:
        try:
            fcntl.ioctl(sys.stdin.fileno(), termios.TIOCSWINSZ, size)
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    inputs = [sys.stdin.fileno(), master]
    try:
        with open(log_path, "ab", buffering=0) as log:
            while True:
                ready, _, _ = select.select(inputs, [], [])
                if master in ready:
                    try:
                        data = os.read(master, 65536)
                    except OSError:  # the command closed its terminal
                        break
                    if not data:
                        break
                    log.write(data)
                    write_all(sys.stdout.fileno(), data)
                if sys.stdin.fileno() in ready:
                    data = os.read(sys.stdin.fileno(), 4096)
                    if data:
                        write_all(master, data)
                    else:
                        inputs.remove(sys.stdin.fileno())
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSADRAIN, saved)
    code = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
    sys.exit(code if code >= 0 else 128 - code)


main()

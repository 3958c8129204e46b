/*
 * Holds a JavaScript program as one C++ string constant; the script mirrors the body's child nodes
 * in fc.known and keeps that list in step with a model outside the page. Calls on window.fc bring
 * the model's changes and questions in, and most return a string; news goes out as JSON arrays
 * posted to the fcview handler, the first item naming the message. A mutation observer compares
 * the page with fc.known and posts either an edit or a refusal. Both directions count blocks by
 * their place in fc.known, so each change of the body has to update that list too. fc.adopt
 * attaches the listeners and the observer; fc.init only refills the body.
 */
#pragma once
// The program's script in the view's page: it keeps the list of the view's
// top blocks in the order of the model's, reports the user's edits (the
// changed range of blocks) and the selection as script messages, applies the
// model's changes and answers layout questions.
//
// It runs in a script world of its own, apart from the page's: a script of
// the book (were the page's policy to let one run) sees neither it nor its
// message handler. Such a script still shares the page's document: the
// events it makes are no person's (they are not trusted), and what it
// changes in the page is no edit. Only a person's keys, pointer, pastes and
// drops, and the program's own scripts (fc.own), count.
namespace webview {

// The raw literal hands backslashes to JavaScript unchanged, which the regular expressions for
// blanks rely on. It ends at the first closing parenthesis followed by JS and a double quote, so
// the script must not contain that sequence. Being inline, the constant may be included from
// several translation units. The script runs as one immediate function and returns at once when
// window.fc exists, so evaluating it twice in a page keeps the known list, the counters and the
// listeners of the first run.
inline constexpr const char* BridgeScript = R"JS(
(function(){
if (window.fc) return;
var fc = window.fc = {known: [], dirty: new Set(), applying: false, edits: 0, own: 0, personAt: -1e9};
function post(a){ try { window.webkit.messageHandlers.fcview.postMessage(JSON.stringify(a)); } catch(e){} }
function ser(n){ return n.nodeType===1 ? 'h'+n.outerHTML : (n.nodeType===3 ? 't'+n.data : 'c'+n.data); }
function topOf(n){ var b=document.body; while(n && n.parentNode!==b){ n=n.parentNode; } return n; }
// Blocks are parsed in a box of the page itself, so that they take the
// page's own mode (no doctype: a unit-less width is pixels, as at the page's
// load); a template's contents would parse them by the standard rules.
function parsed(markup){
  var d=document.createElement('div'); d.innerHTML=markup;
  return Array.prototype.slice.call(d.childNodes);
}
function make(item){
  var k=item.charAt(0), v=item.substring(1);
  if (k==='t') return [document.createTextNode(v)];
  if (k==='c') return [document.createComment(v)];
  return parsed(v);
}
// An item as markup.
function markup(item){
  var k=item.charAt(0), v=item.substring(1);
  if (k==='t') return v.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  return k==='c' ? '<!--'+v+'-->' : v;
}
// The nodes of many items: parsed together (far faster), or one by one when
// together they would parse into other nodes than alone.
function build(items){
  if (items.length<2) return items.length ? make(items[0]) : [];
  var made, parts=new Array(items.length);
  for (var i=0;i<items.length;i++) parts[i]=markup(items[i]);
  made=parsed(parts.join(''));
  if (made.length===items.length) return made;
  made=[];
  for (var j=0;j<items.length;j++) made=made.concat(make(items[j]));
  return made;
}
// An event of a person (the engine's own, trusted) or one the program's
// script dispatches.
function person(e){ return e.isTrusted || fc.own>0; }
// A change of the page is a person's edit when the engine makes it in the
// turn of a person's key, pointer, paste, drop or composition, however long
// the engine's layout holds that turn (in a book of many megabytes, more
// than a second), or follows one this closely; else nobody typed it and the
// program shows the book again.
var PersonMs = 1000;
// The pixels of a wheel's step given in lines.
var WheelLine = 40;
// Set in the turn of a person's event; a timer, which runs only once the
// turn is over, clears it.
var personTurn = false;
function personActs(){
  fc.personAt=performance.now();
  if (personTurn) return;
  personTurn=true;
  setTimeout(function(){ personTurn=false; }, 0);
}
function byPerson(){ return fc.own>0 || personTurn || performance.now()-fc.personAt<=PersonMs; }
var obs = new MutationObserver(function(muts){
  if (fc.applying) return;
  if (byPerson()) fc.flush(muts); else refuse(muts);
});
// The end of a script of the program: what it changed in the page is the
// program's own edit, reported now.
fc.ownEnd = function(){
  if (--fc.own>0) return;
  fc.own=0;
  if (fc.applying) return;
  var recs=obs.takeRecords();
  if (recs.length) fc.flush(recs);
};
function command(e, name){
  e.preventDefault(); e.stopPropagation(); fc.lastCommand=e;
  // A page that is no editor takes nothing back either.
  if (fc.cancel.readOnly && (name==='undo' || name==='redo')) return;
  if (fc.held){ fc.held.q.push({cmd: name}); return; }
  if (!fc.applying) { fc.flush(); } post(['cmd', name]);
}
// The pointer and key events go to the program in order. It cannot answer in
// time, so the page cancels from the state the program last gave it
// (fc.setCancel): what the program's handlers would cancel now.
fc.cancel = {drag:false, ownSel:false, shiftUp:false, elDrag:false, readOnly:false, keys:{}};
fc.setCancel = function(c){
  if (c.elDrag!==fc.cancel.elDrag) document.documentElement.style.cursor = c.elDrag ? 'move' : '';
  var modeChanged=c.readOnly!==fc.cancel.readOnly;
  fc.cancel=c;
  if (modeChanged) editing();
  return 'ok';
};
// The book's page is an editor when its document is in design mode, unless
// the program made it read-only: then nothing is typed, pasted, dropped or
// deleted into it, and the links, buttons and form fields that a page out of
// design mode has do nothing by themselves (the program follows links).
fc.design = false;
function editing(){ document.designMode = fc.design && !fc.cancel.readOnly ? 'on' : 'off'; }
function refused(e){ if (fc.cancel.readOnly) e.preventDefault(); }
var forwarded = ['mousedown','mousemove','mouseup','selectstart','dblclick','contextmenu','dragstart','keydown'];
function buttonOf(type, e){
  if (type==='mousemove') return (e.buttons&1) ? 1 : ((e.buttons&2) ? 2 : ((e.buttons&4) ? 4 : 0));
  return e.button===0 ? 1 : (e.button===2 ? 2 : (e.button===1 ? 4 : 0));
}
// From a cancelled drag start to the button's release the page starts no
// selection of its own: the engine would turn the pointer's way into one,
// over what was selected to be dragged.
fc.dragCancelled = false;
function cancels(type, e){
  var c=fc.cancel;
  if (type==='mousedown' || type==='mouseup') fc.dragCancelled = false;
  if (type==='selectstart' && fc.dragCancelled) return true;
  if (type==='dragstart') fc.dragCancelled = c.drag;
  if (type==='contextmenu' || type==='dblclick') return true;
  if (type==='mousedown') return e.altKey && e.button===0;
  if (type==='mouseup') return e.button===0 && (e.altKey || (e.shiftKey && c.shiftUp));
  if (type==='dragstart') return c.drag;
  if (type==='mousemove') return c.ownSel && (e.buttons&1)===1 && !/^(IMG|HR|BR|T)/.test(e.target && e.target.nodeName || '');
  if (type!=='keydown') return false;
  var k=e.keyCode+':'+(e.ctrlKey?1:0)+(e.altKey?1:0)+(e.shiftKey?1:0);
  return !!c.keys[k] || (!!c.keys[k+':us'] && (e.key==='<' || e.key==='>'));
}
function eventMessage(type, e){
  // Keys and the selection start come without a point.
  var key=type==='keydown', pointed=typeof e.clientX==='number', d=document.documentElement;
  var x=pointed ? Math.round(e.clientX) : 0, y=pointed ? Math.round(e.clientY) : 0;
  return ['ev', type, x, y, pointed ? buttonOf(type, e) : 0, e.altKey?1:0, e.ctrlKey?1:0, e.shiftKey?1:0,
          key ? e.keyCode : 0, key && e.key && e.key.length<=2 ? e.key : '', pointed ? fc.elementAt(x, y) : '',
          d.clientWidth, d.clientHeight, 0];
}
// A key the program takes changes the book when the program has handled it;
// the keys typed meanwhile would act on the page as it was before, and the
// blocks the program sends then would take their letters away. They wait, in
// order, and the page does them once the program says it handled the key
// (fc.keyDone): the letters and the deleting keys as the engine types them,
// the program's own keys and commands as they came. Keys of no text (the
// modifiers) only wait to be reported; the others that the page cannot do
// itself (the caret keys) act at once, as before.
fc.held = null;
function reportSelection(){
  var s=window.getSelection(); if(!s || !s.anchorNode) return;
  // The places alone: the text of a whole book's selection costs the engine a second.
  post(['sel', fc.pos(s.anchorNode, s.anchorOffset), fc.pos(s.focusNode, s.focusOffset),
        String(fc.selectionsGiven||0)]);
}
var HeldEdits = {Backspace:'delete', Delete:'forwardDelete'};
function typedText(e){
  return !e.ctrlKey && !e.altKey && !e.metaKey && e.key && e.key.length<=2 ? e.key : '';
}
function holdKey(e){
  var taken=cancels('keydown', e), k={msg: eventMessage('keydown', e), taken: taken};
  if (!taken && !fc.cancel.readOnly && !e.ctrlKey && !e.altKey && !e.metaKey){
    k.text=typedText(e);
    if (!k.text) k.edit=HeldEdits[e.key] || '';
  }
  if (taken || k.text || k.edit) e.preventDefault();
  fc.held.q.push(k);
}
// A hold has a number, which the key's report carries (its last item) and
// the program's answer names: a late answer ends no later hold.
var holds=0;
function startHold(q){
  var h=fc.held={q: q || [], n: ++holds};
  // A program that never answers (its window closing) does not keep the keys.
  setTimeout(function(){ if (fc.held===h) fc.keyDone(h.n); }, 5000);
  return h.n;
}
fc.keyDone = function(n){
  if (!fc.held || fc.held.n!==n) return 'stale';
  var q=fc.held.q; fc.held=null;
  while (q.length){
    var k=q.shift();
    if (k.cmd){ fc.flush(); post(['cmd', k.cmd]); continue; }
    if (k.taken){ k.msg[13]=startHold(q); post(k.msg); break; }
    post(k.msg);
    if (k.text) document.execCommand('insertText', false, k.text);
    else if (k.edit) document.execCommand(k.edit, false);
    // Each letter's edit, and the caret after it, go before the key after
    // it (the engine would report the caret later, after that key).
    fc.flush(); reportSelection();
  }
  return 'ok';
};
function listen(type){
  document.addEventListener(type, function(e){
    if (!person(e) || fc.lastCommand===e) return;
    if (type==='keydown' && fc.held){ holdKey(e); return; }
    var cancelled=cancels(type, e), msg=eventMessage(type, e);
    if (cancelled) e.preventDefault();
    if (cancelled && type==='keydown') msg[13]=startHold();
    post(msg);
  }, true);
}
fc.start = function(){
  if (fc.started) return; fc.started = true;
  ['keydown','keypress','mousedown','mouseup','paste','cut','drop','dragend',
   'compositionstart','compositionupdate','compositionend'].forEach(function(t){
    document.addEventListener(t, function(e){ if (e.isTrusted) personActs(); }, true);
  });
  // A link a person follows: the view goes nowhere by itself, the program
  // hears of these alone.
  document.addEventListener('click', function(e){
    var a=person(e) && e.target && e.target.closest ? e.target.closest('a[href],area[href]') : null;
    if (a) post(['link', typeof a.href==='string' ? a.href : a.getAttribute('href')]);
  }, true);
  document.addEventListener('keydown', function(e){
    if (!person(e) || partialKey(e) || !e.ctrlKey || e.altKey) return;
    var k = e.key;
    if ((k==='z' || k==='Z') && !e.shiftKey) command(e, 'undo');
    else if (k==='y' || k==='Y' || ((k==='z' || k==='Z') && e.shiftKey)) command(e, 'redo');
    else if (k==='+' || k==='=') command(e, 'zoomin');
    else if (k==='-' || k==='_') command(e, 'zoomout');
  }, true);
  window.addEventListener('wheel', function(e){
    if (!person(e) || !e.deltaY) return;
    if (e.ctrlKey) return command(e, e.deltaY < 0 ? 'zoomin' : 'zoomout');
    // A page shown without its scroll bar does not scroll by itself: the
    // wheel moves it as the engine would.
    var bar=document.getElementById('fcbar');
    if (!bar || !bar.textContent || e.defaultPrevented) return;
    e.preventDefault();
    window.scrollBy(0, e.deltaMode===2 ? e.deltaY*innerHeight : e.deltaMode===1 ? e.deltaY*WheelLine : e.deltaY);
  }, {capture: true, passive: false});
  forwarded.forEach(listen);
  ['beforeinput', 'click', 'submit'].forEach(function(t){ document.addEventListener(t, refused, true); });
  // The page takes a new size of the view later than the view: the program
  // measures the page again then.
  window.addEventListener('resize', function(){ post(['cmd', 'resize']); });
  window.addEventListener('scroll', nearEnd, {passive: true});
  // The program keeps the last scroll position: a closing window asks nothing.
  var scrollSent=null;
  window.addEventListener('scroll', function(){
    if (scrollSent) return;
    scrollSent=setTimeout(function(){ scrollSent=null; post(['scroll', Math.round(window.scrollY), Math.round(window.scrollX)]); }, 100);
  }, {passive: true});
  // Typing into a form field changes no markup: its value goes to the model.
  document.addEventListener('input', function(e){
    var t=e.target; if (!person(e) || !t || !/^(INPUT|TEXTAREA)$/.test(t.nodeName) || !t.parentNode) return;
    var v=fc.viewPoint(t.parentNode, childIndex(t)); if (!v) return;
    // A check box's tick goes to the model as its CHECKED attribute.
    if (t.type==='checkbox') post(['tick', v.join(','), t.checked ? '1' : '0']);
    else post(['field', v.join(','), t.value]);
  }, true);
  obs.observe(document.body, {childList:true, subtree:true, characterData:true, attributes:true});
  document.addEventListener('selectionchange', reportSelection);
};
fc.pos = function(node, off){
  var top=topOf(node); var i=fc.known.indexOf(top); if (i<0) return '-1:0';
  var r=document.createRange(); r.setStart(top,0); try { r.setEnd(node,off); } catch(e){ return i+':0'; }
  return i+':'+r.toString().length;
};
// The stretch of blocks the page changed since the last report: from p,
// `removed` known blocks gave way to `nodes`; the page's blocks become the known ones.
function changes(muts){
  var recs=(muts||[]).concat(obs.takeRecords()), b=document.body, edges=[];
  for (var m=0;m<recs.length;m++){
    var r=recs[m], t=r.target;
    if (t!==b){ var top=topOf(t); if (top) fc.dirty.add(top); continue; }
    if (r.type!=='childList') continue;
    edges.push(r.previousSibling, r.nextSibling);
    for (var a=0;a<r.addedNodes.length;a++) edges.push(r.addedNodes[a]);
    for (var d=0;d<r.removedNodes.length;d++) edges.push(r.removedNodes[d]);
  }
  var c=nearChanges(edges);
  if (!c){ var cur=Array.prototype.slice.call(b.childNodes); c=wholeChanges(fc.known, cur); fc.known=cur; }
  fc.dirty.clear();
  return c;
}
// The first and last known blocks that a change may touch (-1 when none),
// or null when too many were touched to look each up.
var NearLimit = 64;
function touchedKnown(edges){
  var known=fc.known, lo=-1, hi=-1, all=edges.concat(Array.from(fc.dirty));
  if (all.length>NearLimit) return null;
  for (var i=0;i<all.length;i++){
    var k=all[i] ? known.indexOf(all[i]) : -1;
    if (k<0) continue;
    if (lo<0 || k<lo) lo=k;
    if (k>hi) hi=k;
  }
  return [lo, hi];
}
// The changes found from the blocks they touched alone: the page's nodes
// between the known blocks left on either side of them, and the known ones
// between, each end trimmed of blocks that stayed as they were. A page
// whose blocks around the change are no longer where they were is compared
// whole (null).
function nearChanges(edges){
  var known=fc.known, b=document.body, t=touchedKnown(edges);
  if (!t) return null;
  if (t[0]<0) return edges.length || fc.dirty.size ? null : {p: known.length, removed: 0, nodes: []};
  var lo=t[0], hi=t[1], before=lo>0 ? known[lo-1] : null, after=hi+1<known.length ? known[hi+1] : null;
  if ((before && before.parentNode!==b) || (after && after.parentNode!==b)) return null;
  var cur=[];
  for (var n=before ? before.nextSibling : b.firstChild; n!==after; n=n.nextSibling){
    if (!n) return null;
    cur.push(n);
  }
  var c=wholeChanges(known.slice(lo, hi+1), cur);
  c.p+=lo;
  if (c.nodes.length>NearLimit){ fc.known=known.slice(0, c.p).concat(c.nodes, known.slice(c.p+c.removed)); return c; }
  // The list changes in place: the table of places (knownIndex) is made
  // anew when a block moved.
  var same=c.removed===c.nodes.length && c.nodes.every(function(x, i){ return x===known[c.p+i]; });
  known.splice.apply(known, [c.p, c.removed].concat(c.nodes));
  if (!same) fc.indexed=null;
  return c;
}
// The changes of a stretch of known blocks against the page's nodes in its
// place, from its start.
function wholeChanges(known, cur){
  var p=0, s=0;
  while (p<cur.length && p<known.length && cur[p]===known[p] && !fc.dirty.has(cur[p])) p++;
  while (s<cur.length-p && s<known.length-p && cur[cur.length-1-s]===known[known.length-1-s] && !fc.dirty.has(cur[cur.length-1-s])) s++;
  return {p: p, removed: known.length-s-p, nodes: cur.slice(p, cur.length-s)};
}
fc.flush = function(muts){
  var c=changes(muts);
  if (c.removed===0 && c.nodes.length===0) return;
  fc.edits++;
  post(['edit', c.p, c.removed].concat(c.nodes.map(ser)));
};
// A change nobody made: the program puts the model's blocks in place of
// the page's.
function refuse(muts){
  var c=changes(muts);
  if (c.removed===0 && c.nodes.length===0) return;
  post(['refused', c.p, c.removed, c.nodes.length]);
}
fc.replace = function(p, removed, items){
  fc.applying=true;
  var known=fc.known, b=document.body, before=(p+removed<known.length)?known[p+removed]:null;
  var made=build(items), f=document.createDocumentFragment();
  for (var j=0;j<made.length;j++) f.appendChild(made[j]);
  // The whole book at once (a command over all of it) goes in one step. The
  // selection ends where the removal would leave it, first: taking out the
  // nodes of a whole book's selection costs the engine far more.
  if (p===0 && removed>=known.length && b.childNodes.length===known.length){
    var s=window.getSelection(); if (s && s.rangeCount) s.collapse(b, 0);
    b.replaceChildren(f);
  }
  else {
    for (var i=p;i<p+removed && i<known.length;i++){ if (known[i].parentNode===b) b.removeChild(known[i]); }
    b.insertBefore(f, before);
  }
  fc.known=known.slice(0,p).concat(made, known.slice(p+removed));
  obs.takeRecords(); fc.applying=false;
  return String(fc.known.length);
};
// Several stretches at once, each [first block, blocks removed, items] in
// the order of the blocks, with blocks kept between them: the list of blocks
// is made once.
fc.replaceRuns = function(runs){
  fc.applying=true;
  var known=fc.known, b=document.body, out=[], at=0;
  for (var r=0;r<runs.length;r++){
    var p=runs[r][0], removed=runs[r][1], before=(p+removed<known.length)?known[p+removed]:null;
    for (var i=at;i<p;i++) out.push(known[i]);
    for (var k=p;k<p+removed;k++){ if (known[k].parentNode===b) b.removeChild(known[k]); }
    var made=build(runs[r][2]), f=document.createDocumentFragment();
    for (var j=0;j<made.length;j++){ f.appendChild(made[j]); out.push(made[j]); }
    b.insertBefore(f, before);
    at=p+removed;
  }
  for (var n=at;n<known.length;n++) out.push(known[n]);
  fc.known=out;
  obs.takeRecords(); fc.applying=false;
  return String(fc.known.length);
};
// The body's attributes as the model has them (a list of name, value pairs).
fc.bodyAttrs = function(list){
  var b=document.body, names=[];
  for (var i=0;i<b.attributes.length;i++) names.push(b.attributes[i].name);
  for (var j=0;j<names.length;j++) b.removeAttribute(names[j]);
  for (var k=0;k<list.length;k++){ try { b.setAttribute(list[k][0], list[k][1]); } catch(e){} }
  obs.takeRecords();
  return 'ok';
};
function shown(){ var w=document.getElementById('fcwait'); if (w) w.parentNode.removeChild(w); }
// A long book comes as a page of its first blocks; the program sends the
// rest in batches (fc.more), one after the page has painted the last. Until
// the last batch is in (fc.partial), what would act on the book's end or on
// all of it waits for the rest: the page asks for it at once and does the
// action when it is in.
function afterFrame(gen){
  var sent=false;
  function go(){ if (!sent){ sent=true; post(['more', gen]); } }
  requestAnimationFrame(go); setTimeout(go, 40);
}
fc.more = function(gen, items, last){
  if (gen!==fc.gen) return '-1';
  fc.applying=true;
  var made=build(items), f=document.createDocumentFragment();
  for (var i=0;i<made.length;i++) f.appendChild(made[i]);
  document.body.appendChild(f);
  fc.known=fc.known.concat(made);
  obs.takeRecords(); fc.applying=false;
  if (last) fc.whole(gen); else afterFrame(gen);
  return String(fc.known.length);
};
// The last of the book is in: an action that waited for it follows.
fc.whole = function(gen){
  if (gen!==fc.gen) return '-1';
  fc.partial=false;
  var after=fc.after; fc.after=null;
  if (after) after();
  return 'ok';
};
// Asks for the rest of a partial book; the action follows when it is in.
function wantWhole(action){
  if (action) fc.after=action;
  if (!fc.asked){ fc.asked=true; post(['whole', fc.gen]); }
}
// The caret (or the selection's focus) at the end of the last block.
function toEnd(extend){
  var b=document.body, s=window.getSelection(), last=b.lastChild;
  if (!last) return;
  var off=last.nodeType===3 ? last.data.length : last.childNodes.length;
  if (extend && s.rangeCount) s.extend(last, off); else s.collapse(last, off);
  window.scrollTo(window.scrollX, b.scrollHeight);
}
function partialKey(e){
  if (!fc.partial || e.altKey) return false;
  var k=e.key, action=null;
  if (e.ctrlKey && (k==='a' || k==='A')) action=function(){ document.execCommand('selectAll'); };
  else if (e.ctrlKey && k==='End') action=function(){ toEnd(e.shiftKey); };
  else return false;
  e.preventDefault(); e.stopPropagation();
  wantWhole(action);
  return true;
}
function nearEnd(){
  if (fc.partial && window.scrollY+3*window.innerHeight>=document.body.scrollHeight) wantWhole(null);
}
fc.adopt = function(design, gen, partial){
  fc.known = Array.prototype.slice.call(document.body.childNodes);
  fc.gen=gen; fc.partial=partial; fc.asked=false; fc.after=null;
  fc.start();
  shown();
  fc.design = design; editing();
  if (partial) afterFrame(gen);
  return String(fc.known.length);
};
fc.init = function(items, design, gen){
  shown();
  fc.gen=gen; fc.partial=false; fc.after=null; fc.selectionsGiven=0;
  fc.applying=true;
  var b=document.body; while (b.firstChild) b.removeChild(b.firstChild);
  fc.known=[];
  fc.applying=false;
  fc.replace(0, 0, items);
  fc.design = design; editing();
  return String(fc.known.length);
};
// The node after a point (see fc.spot below).
fc.node = function(v){
  var p=fc.spot(v);
  return p && p[0].nodeType===1 ? p[0].childNodes[p[1]] : null;
};
fc.box = function(v){
  var e=fc.node(v); if (!e || e.nodeType!==1) return '';
  var r=e.getBoundingClientRect();
  if (e.offsetParent===null || e.offsetParent===document.body)
    return [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight].join(',');
  return [Math.round(r.left+window.scrollX), Math.round(r.top+window.scrollY), Math.round(r.width), Math.round(r.height)].join(',');
};
// The point before the element at a client point.
fc.elementAt = function(x, y){
  var e=document.elementFromPoint(x, y); if (!e || e===document.body || !e.parentNode) return '';
  // A block of the program's is named by its place in the list of blocks.
  var top=e.parentNode===document.body ? knownIndex(e) : -1;
  if (top>=0) return String(top);
  var v=fc.viewPoint(e.parentNode, childIndex(e));
  return v ? v.join(',') : '';
};
fc.point = function(i, off){
  var top=fc.known[i]; if (!top) return null;
  if (top.nodeType===3) return [top, Math.min(off, top.data.length)];
  var w=document.createTreeWalker(top, NodeFilter.SHOW_TEXT), t, last=null;
  while ((t=w.nextNode())){ last=t; if (off<=t.data.length) return [t, off]; off-=t.data.length; }
  return last ? [last, last.data.length] : [top, 0];
};
fc.select = function(i, a, j, b){
  var p=fc.point(i, a), q=fc.point(j, b); if (!p || !q) return '';
  var r=document.createRange(); r.setStart(p[0], p[1]); r.setEnd(q[0], q[1]);
  var s=window.getSelection(); s.removeAllRanges(); s.addRange(r);
  fc.selectionsGiven=(fc.selectionsGiven||0)+1;
  return String(fc.selectionsGiven);
};
// A rule of the view's own, in a style of its head (the book keeps its
// markup): for the pictures' sizes, for the scroll bar.
fc.viewRule = function(id, css){
  var s=document.getElementById(id);
  if (!s){ s=document.createElement('style'); s.id=id; document.head.appendChild(s); }
  s.textContent=css;
  return 'ok';
};
fc.metrics = function(){
  var d=document.documentElement, b=document.body;
  return [b.scrollWidth, b.scrollHeight, window.innerWidth, window.innerHeight, window.scrollY, window.scrollX].join(',');
};
// Points as the model names them (see ViewPoints.h): below a top block a
// run of adjacent text nodes is one item, a run of nothing but blanks none.
function blankText(s){ return /^[ \t\r\n\f]*$/.test(s); }
function items(n){
  var kids=n.childNodes, out=[], i=0;
  while (i<kids.length){
    if (kids[i].nodeType!==3){ out.push([i,i+1,false]); i++; continue; }
    var j=i, blank=true;
    for (; j<kids.length && kids[j].nodeType===3; j++) if (!blankText(kids[j].data)) blank=false;
    if (!blank) out.push([i,j,true]);
    i=j;
  }
  return out;
}
function childIndex(n){ return Array.prototype.indexOf.call(n.parentNode.childNodes, n); }
function inner(e, c, u, inText){
  var its=items(e), kids=e.childNodes, r={path:[], off:0};
  for (var k=0;k<its.length;k++){
    var it=its[k];
    if (it[1]<=c){ r.off=k+1; continue; }
    if (it[2] && it[0]<=c && (c>it[0] || inText)){
      var before=0; for (var x=it[0];x<c;x++) before+=kids[x].data.length;
      r.path=[k]; r.off=before+u;
    }
    break;
  }
  return r;
}
// The index of a known block, -1 for another node: looked up in a table made
// at the first question after the known blocks change (every change gives a
// new list), not searched from the first block on every question.
function knownIndex(n){
  if (fc.indexed!==fc.known){
    fc.indexed=fc.known; fc.knownAt=new Map();
    for (var i=0;i<fc.known.length;i++) fc.knownAt.set(fc.known[i], i);
  }
  var i=fc.knownAt.get(n);
  return i===undefined ? -1 : i;
}
fc.viewPoint = function(node, off){
  var b=document.body, known=fc.known;
  if (node===b){
    // Each node's place in the body, counted once: asking it of each block
    // would count the nodes before it again for every block of a long book.
    var at=new Map(), n=0;
    for (var c=b.firstChild;c;c=c.nextSibling) at.set(c, n++);
    for (var i=0;i<known.length;i++){ var p=at.get(known[i]); if (p!==undefined && p>=off) return [i]; }
    return [known.length];
  }
  var top=knownIndex(node);
  if (top>=0 && node.nodeType===3) return [top, off];
  var e=node.nodeType===3 ? node.parentNode : node;
  if (!e || !b.contains(e)) return null;
  var r=node.nodeType===3 ? inner(e, childIndex(node), off, true) : inner(e, off, 0, false), up=[];
  for (var x=e; x && x!==b; x=x.parentNode){
    var t=knownIndex(x);
    if (t>=0) return [t].concat(up, r.path, [r.off]);
    up.unshift(inner(x.parentNode, childIndex(x), 0, false).off);
  }
  return null;
};
fc.spot = function(v){
  var b=document.body, known=fc.known;
  if (v.length===1) return v[0]<known.length ? [b, childIndex(known[v[0]])] : [b, b.childNodes.length];
  var n=known[v[0]], off=v[v.length-1];
  if (!n) return null;
  if (n.nodeType===3) return [n, Math.min(off, n.data.length)];
  for (var i=1;i<v.length-1;i++){
    var it=items(n)[v[i]]; if (!it) return null;
    if (it[2]){
      for (var c=it[0];c<it[1];c++){
        var t=n.childNodes[c];
        if (off<=t.data.length || c+1===it[1]) return [t, Math.min(off, t.data.length)];
        off-=t.data.length;
      }
    }
    n=n.childNodes[it[0]];
  }
  if (n.nodeType!==1) return null;
  var its=items(n);
  return [n, off<its.length ? its[off][0] : n.childNodes.length];
};
var replaced={IMG:1, INPUT:1, BUTTON:1, SELECT:1, TEXTAREA:1, IFRAME:1, OBJECT:1, EMBED:1};
function addRects(list, out, keepEmpty){
  for (var i=0;i<list.length;i++){
    var q=list[i];
    if (keepEmpty || q.width>0) out.push(Math.round(q.left), Math.round(q.top), Math.round(q.width), Math.round(q.height));
  }
}
// The caret stands in the whole line box: a character's box is its font's
// height, which a set line height widens (or narrows) by equal halves.
function lineBox(node, left, top, height, out){
  var e=node.nodeType===1 ? node : node.parentNode;
  var lh=e ? parseFloat(getComputedStyle(e).lineHeight) : NaN;
  if (lh>0){ top-=(lh-height)/2; height=lh; }
  out.push(Math.round(left), Math.round(top), 0, Math.round(height));
}
// A collapsed range has no box of its own in every engine: the caret then
// stands at the edge of the character beside it.
function caretRect(r, out){
  var own=r.getClientRects();
  if (own.length && (own[0].left || own[0].top || own[0].height)){
    lineBox(r.startContainer, own[0].left, own[0].top, own[0].height, out);
    return;
  }
  var n=r.startContainer, o=r.startOffset, s=document.createRange();
  if (n.nodeType===1){
    var next=n.childNodes[o], prev=o>0 ? n.childNodes[o-1] : null;
    // Beside a picture the caret is as high as the picture's line.
    var pic=next && replaced[next.tagName] ? next : (prev && replaced[prev.tagName] ? prev : null);
    if (pic){
      var p=pic.getBoundingClientRect();
      if (p.height>0){ out.push(Math.round(pic===next ? p.left : p.right), Math.round(p.top), 0, Math.round(p.height)); return; }
    }
    if (next && next.nodeType===3){ n=next; o=0; } else if (prev && prev.nodeType===3){ n=prev; o=prev.data.length; }
  }
  if (n.nodeType!==3 || !n.data.length) return;
  var after=o<n.data.length;
  s.setStart(n, after ? o : o-1); s.setEnd(n, after ? o+1 : o);
  var q=s.getClientRects(); q=q[after ? 0 : q.length-1];
  if (q) lineBox(n, after ? q.left : q.right, q.top, q.height, out);
}
// The client rectangles of the text and pictures between two points.
fc.rects = function(a, b){
  var p=fc.spot(a), q=fc.spot(b), r=document.createRange(), out=[];
  if (!p || !q) return '';
  try { r.setStart(p[0], p[1]); r.setEnd(q[0], q[1]); } catch(e){ return ''; }
  if (r.collapsed){ caretRect(r, out); return out.join(','); }
  var root=r.commonAncestorContainer;
  if (root.nodeType===3){ addRects(r.getClientRects(), out); return out.join(','); }
  // The range's nodes in document order, from the first inside it to the one
  // after its end: asking the range where each node lies would cost the
  // engine a count of the siblings before it, every line of a long book's.
  var sc=r.startContainer, ec=r.endContainer;
  var first=sc.nodeType===3 ? sc : (sc.childNodes[r.startOffset] || following(sc));
  var stop=ec.nodeType===3 ? following(ec) : (ec.childNodes[r.endOffset] || following(ec));
  if (!first || !root.contains(first)) return '';
  var w=document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT|NodeFilter.SHOW_TEXT);
  for (var n=w.currentNode=first; n && n!==stop; n=w.nextNode()){
    if (n.nodeType===3){
      var s=document.createRange(); s.selectNodeContents(n);
      if (n===sc) s.setStart(n, r.startOffset);
      if (n===ec) s.setEnd(n, r.endOffset);
      addRects(s.getClientRects(), out);
    } else if (replaced[n.tagName]) addRects([n.getBoundingClientRect()], out);
  }
  return out.join(',');
};
// The caret's place as a status bar shows it, in one call: "column,line".
// The column counts the characters from the start of its displayed line to
// it (from 1): back one character at a time while the text still starts
// further left. The line is the number of displayed lines of the text from
// the body's start to the caret (the text's boxes, those on one line as one).
fc.lineColumn = function(v){
  var p=fc.spot(v), caret=document.createRange(), out=[];
  if (!p) return '';
  try { caret.setStart(p[0], p[1]); } catch(e){ return ''; }
  caret.collapse(true);
  caretRect(caret, out);
  var x=out.length ? out[0] : 0, col=1;
  var w=document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT), n, o;
  if (p[0].nodeType===3){ n=p[0]; o=p[1]; }
  else { w.currentNode=p[0].childNodes[p[1]] || following(p[0]) || p[0]; n=w.previousNode(); o=n ? n.data.length : 0; }
  var back=document.createRange(), firstText=n;
  back.setEnd(caret.startContainer, caret.startOffset);
  while (n){
    if (o===0){ w.currentNode=n; n=w.previousNode(); o=n ? n.data.length : 0; continue; }
    back.setStart(n, --o);
    var rects=back.getClientRects(), left=null;
    for (var i=0;i<rects.length;i++) if (rects[i].width>0 && (left===null || rects[i].left<left)) left=rects[i].left;
    if (left===null || Math.round(left)>=x) break;
    x=Math.round(left); col++;
  }
  var line=0, top=null, piece=document.createRange();
  w.currentNode=document.body;
  for (var t=w.nextNode(); t; t=w.nextNode()){
    piece.selectNodeContents(t);
    var last=t===firstText || t===caret.startContainer;
    if (last) piece.setEnd(caret.startContainer, caret.startOffset);
    var boxes=piece.getClientRects();
    for (var k=0;k<boxes.length;k++){
      if (boxes[k].width<=0) continue;
      var at=Math.round(boxes[k].top);
      if (at!==top){ line++; top=at; }
    }
    if (last) break;
  }
  return col+','+line;
};
// The node after a node's subtree in document order (null at the end).
function following(n){
  while (n && !n.nextSibling) n=n.parentNode;
  return n ? n.nextSibling : null;
}
// The tops of the reader's pages, from the book's start to its end, as its
// page turns reach them (the line that the bottom margin cuts begins the next
// page, a line as high as the page is passed by the page's room); "" while
// the book is not in the view whole. The lines are read where they stand:
// the view does not move.
fc.pageTops = function(ph, m, b){
  if (fc.partial || !(ph > 2*m)) return '';
  var y0=window.scrollY, lines=[], out=[];
  var w=document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT|NodeFilter.SHOW_TEXT), n;
  while ((n=w.nextNode())){
    var boxes;
    if (n.nodeType===3){
      if (!n.data.length) continue;
      var r=document.createRange(); r.selectNodeContents(n); boxes=r.getClientRects();
    } else if (replaced[n.tagName]) boxes=[n.getBoundingClientRect()];
    else continue;
    for (var k=0;k<boxes.length;k++){
      var q=boxes[k]; if (!(q.height>0) || !(q.width>0)) continue;
      out.length=0;
      if (n.nodeType===3) lineBox(n, q.left, q.top, q.height, out);
      else out.push(0, Math.round(q.top), 0, Math.round(q.height));
      lines.push([out[1]+y0, out[1]+out[3]+y0]);
    }
  }
  lines.sort(function(a, c){ return a[0]-c[0] || c[1]-a[1]; });
  // The line the probe at a point of the page meets: the one there, or the
  // nearest where the point falls between two.
  var probe=function(y){
    var lo=0, hi=lines.length-1, at=-1;
    while (lo<=hi){ var mid=(lo+hi)>>1; if (lines[mid][0]<=y){ at=mid; lo=mid+1; } else hi=mid-1; }
    var best=null;
    for (var i=Math.max(0, at-40); i<=at; i++) if (lines[i][1]>y && (!best || lines[i][1]-lines[i][0]>best[1]-best[0])) best=lines[i];
    if (best) return best;
    var before=at>=0 ? lines[at] : null, after=at+1<lines.length ? lines[at+1] : null;
    if (!before) return after; if (!after) return before;
    return y-before[1] <= after[0]-y ? before : after;
  };
  var dh=document.body.scrollHeight, most=Math.max(0, dh-Math.round(window.innerHeight));
  var st=0, tops=[0], bottom=Math.round(ph-m);
  for (var turns=0; turns<100000; turns++){
    if (st+3*b-m>=dh && dh-b<=st+ph-m+2) break;
    var line=probe(st+bottom), next;
    if (!line || line[1]-line[0]>=ph-2*m) next=st+ph-m;
    else {
      var top=line[0]-st, end=line[1]-st;
      next=st+(top<=0 && end>=ph-m ? end : top)-m;
    }
    if (next+ph+2*m>=dh) next=dh;
    var now=Math.round(Math.min(next, most));
    if (now<=st) break;
    tops.push(now); st=now;
  }
  return tops.join(',');
};
fc.pointAt = function(x, y){
  var r=document.caretRangeFromPoint(x, y); if (!r) return '';
  var v=fc.viewPoint(r.startContainer, r.startOffset);
  return v ? v.join(',') : '';
};
})();
)JS";

}  // namespace webview
